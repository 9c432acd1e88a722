#pragma once
#include <string>
#include <vector>

// Everything wrong with the deployment's settings file (assets/settings.json): missing, not
// JSON, or an entry the game reads that is absent or malformed. One line per problem.
std::vector<std::string> checkSettingsFile(const std::string& assetsDir);
