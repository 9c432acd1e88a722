#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/ui/ErrorScreen.h"

namespace eng {

class Engine;
class ObjectStore;
class PhysicsWorld;

// The open screen and the change to the next: what the screen gives the whole of it (its name,
// background and physics world), and the change itself, in which every object that is not
// persistent goes and the next screen's file is loaded, or the error screen when it does not.
class ScreenChanger {
public:
    ScreenChanger(Engine& engine, ObjectStore& store);
    ~ScreenChanger();
    ScreenChanger(const ScreenChanger&) = delete;
    ScreenChanger& operator=(const ScreenChanger&) = delete;

    // Asks for a change, which change() carries out.
    void open(const std::string& name) { pending_ = name; }
    bool changeAsked() const { return !pending_.empty(); }
    void change();

    const std::string& name() const { return name_; }
    const std::string& pending() const { return pending_; }
    // The errors of the last screen that failed to load (empty after a good load).
    const std::vector<LoadError>& loadErrors() const { return errors_; }
    PhysicsWorld& physics() const { return *physics_; }
    Color background() const { return background_; }
    void setBackground(Color c) { background_ = c; }
    // Where the error screen's button leads (none until set).
    void setErrorScreenExit(ErrorScreenExit exit) { exit_ = std::move(exit); }

private:
    void load(const std::string& name);
    void showErrorScreen(const std::string& name);

    Engine& engine_;
    ObjectStore& store_;
    std::unique_ptr<PhysicsWorld> physics_;
    Color background_{30, 30, 40, 255};
    std::string name_, pending_;
    std::vector<LoadError> errors_;
    ErrorScreenExit exit_;
};

}  // namespace eng
