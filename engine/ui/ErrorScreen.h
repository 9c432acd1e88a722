#pragma once
#include <string>

namespace eng {
class Engine;
// Fills the open screen with a readable message in place of a screen that did not load.
void buildErrorScreen(Engine& engine, const std::string& sceneName, const std::string& message);
}  // namespace eng
