#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class GameObject;

struct LoadError {
    std::string file, object, field, message;
    std::string text() const;
};

// The names a screen load can see: the objects of the fragment being made (a spawned copy of a
// prefab), then those of the fragments around it, then the objects already open.
struct NameScope {
    std::shared_ptr<NameScope> outer;
    std::vector<GameObject*> objects;
    GameObject* find(const std::string& name) const;
};

// What one field load knows: where it is (for messages), how to resolve names later, and
// where errors go. Name references are resolved in a second phase, once every object exists.
class LoadContext {
public:
    LoadContext(Engine& engine, std::string file, std::vector<LoadError>& errors)
        : engine_(engine), file_(std::move(file)), errors_(errors) {}

    Engine& engine() const { return engine_; }
    const std::string& file() const { return file_; }
    std::string object, field;
    std::shared_ptr<NameScope> scope;

    void error(const std::string& message);
    bool failed() const { return !errors_.empty(); }
    // Queues fn for the second phase; it runs with this object, field and scope restored.
    void defer(std::function<void(LoadContext&)> fn);
    GameObject* resolve(const std::string& name) const;
    void runDeferred();
    // Queues fn for after the class checks, so it can see whether they refused a field.
    void deferAfterChecks(std::function<void(LoadContext&)> fn);
    void runAfterChecks();
    bool hasErrorAt(const std::string& object, const std::string& field) const;

    struct Pending {
        std::string object, field;
        std::shared_ptr<NameScope> scope;
        std::function<void(LoadContext&)> fn;
    };

private:
    Engine& engine_;
    std::string file_;
    std::vector<LoadError>& errors_;
    std::vector<Pending> pending_, afterChecks_;
};

}  // namespace eng
