#pragma once
#include <string>
#include <vector>

namespace eng {
class Engine;
}

// Loads every screen and prefab (without running them) and checks every path the code names
// and every sound recipe. Returns one line per problem.
std::vector<std::string> checkAssets(eng::Engine& engine);
