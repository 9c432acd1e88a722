#pragma once
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/LoadContext.h"

namespace eng {
class Engine;

// Where the error screen's button leads: the screen a player goes back to, and its label.
struct ErrorScreenExit {
    std::string scene, label;
};

// Fills the open screen, in place of one that did not load, with every error it gave (a list
// dragged up and down when it is long) and, when `exit` names a screen, a button back to it.
void buildErrorScreen(Engine& engine, const std::string& sceneName,
                      const std::vector<LoadError>& errors, const ErrorScreenExit& exit);

// The error screen's button: opens `scene`.
class ErrorScreenLeave : public Behaviour {
public:
    std::string scene;
    static void describe(ClassBuilder<ErrorScreenLeave>& c);
    void leave();
};

}  // namespace eng
