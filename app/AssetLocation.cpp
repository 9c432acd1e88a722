/*
 * Turns up to three configured folders into an ordered list of candidates and picks the first that
 * holds scenes/LoadScene.json. An empty field adds no candidate.
 */
#include "app/AssetLocation.h"

#include <cstdlib>
#include <filesystem>

#include "engine/sdl/DataDir.h"

namespace fs = std::filesystem;

std::vector<std::string> AssetLocation::candidates() const {
    std::vector<std::string> out;
    if (!executableDir.empty()) {
        fs::path exe(executableDir);
        out.push_back((exe / "assets").string());
        // The base path ends in a separator, so the first parent_path() only drops that: /usr/bin/
        // becomes /usr/bin, then /usr.
        out.push_back((exe.parent_path().parent_path() / "share" / "quizzlo" / "assets").string());
    }
    if (!environment.empty()) out.push_back(environment);
    if (!sourceTree.empty()) out.push_back(sourceTree);
    return out;
}

std::string AssetLocation::find() const {
    std::error_code ec;
    // Passing ec makes a folder that cannot be read count as a miss instead of throwing.
    for (const std::string& dir : candidates())
        if (fs::is_regular_file(fs::path(dir) / "scenes" / "LoadScene.json", ec)) return dir;
    return {};
}

AssetLocation AssetLocation::ofThisProcess() {
    AssetLocation where;
    where.executableDir = eng::executableDir();
    if (const char* env = std::getenv("QUIZZLO_ASSETS")) where.environment = env;
#ifdef QZ_SOURCE_ASSETS
    where.sourceTree = QZ_SOURCE_ASSETS;
#endif
    return where;
}
