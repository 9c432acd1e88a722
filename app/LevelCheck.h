#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class ClassRegistry;
}

// What --check-levels found: a line for each level, and a line for each level that failed.
struct LevelCheckReport {
    std::vector<std::string> levels, problems;
};

// Plays every level's solution script (LevelSolutions) headless, each in a game of its own
// from a fresh store that has reached the level: the level is opened as the map opens it, the
// script plays it, and the level must be won and the next one unlocked. A wrong answer's
// script, where the level has one, must win nothing.
LevelCheckReport checkLevels(const eng::ClassRegistry& classes, const std::string& assetsDir,
                             const std::string& fontDir, uint64_t seed);
