/*
 * Pastes together the paths of a level's script files without looking at the disk, so a path comes
 * back whether or not its file exists.
 */
#include "game/core/LevelSolutions.h"

#include <cstdio>

namespace LevelSolutions {
namespace {
std::string named(const std::string& assetsDir, int level, const char* suffix) {
    char name[32];
    // Two digits at least: 7 gives level-07, 123 gives level-123.
    std::snprintf(name, sizeof name, "level-%02d%s", level, suffix);
    return folder(assetsDir) + "/" + name;
}
}  // namespace

std::string folder(const std::string& assetsDir) {
    return assetsDir + "/solutions";
}
std::string winning(const std::string& assetsDir, int level) {
    return named(assetsDir, level, ".txt");
}
std::string wrong(const std::string& assetsDir, int level) {
    return named(assetsDir, level, ".wrong.txt");
}
}  // namespace LevelSolutions
