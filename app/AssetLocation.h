#pragma once
#include <string>
#include <vector>

// Where the game's assets are looked for, in order: beside the executable (a folder unpacked
// anywhere), the data folder of the prefix it is installed under (prefix/bin/quizzlo finds
// prefix/share/quizzlo/assets), the folder QUIZZLO_ASSETS names, and last the source tree of a
// build folder.
struct AssetLocation {
    std::string executableDir;  // as SDL_GetBasePath() gives it; empty when unknown
    std::string environment;    // QUIZZLO_ASSETS; empty when unset
    std::string sourceTree;     // compiled in for a build folder

    std::vector<std::string> candidates() const;
    // The first candidate that holds the game's first screen; empty when none does.
    std::string find() const;
    // The one this process uses.
    static AssetLocation ofThisProcess();
};
