#pragma once
#include <string>

namespace eng {
// The platform's folder for this game's saved data (created when missing); in a browser, the
// folder the page keeps in IndexedDB.
std::string defaultDataDir();
// The folder of the running program, with a trailing separator; empty when the platform cannot
// tell.
std::string executableDir();
}  // namespace eng
