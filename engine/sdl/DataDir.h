#pragma once
#include <string>

namespace eng {
// The platform's folder for this game's saved data (created when missing).
std::string defaultDataDir();
}  // namespace eng
