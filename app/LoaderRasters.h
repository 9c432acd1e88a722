#pragma once
#include <string>
#include <utility>
#include <vector>

namespace eng {
class ClassRegistry;
}

// The loader's rasters ship with the game, made ahead for the common window sizes, so that a
// first start (no cache yet) makes none: its background alone takes longer to rasterise than
// the rest of the start together. They are named by the bytes of their sprite, so an edited
// sprite simply misses until they are made again.
struct LoaderRasters {
    // The window sizes they are made for.
    static const std::vector<std::pair<int, int>>& sizes();
    // The folder of the assets they are read from.
    static std::string dirIn(const std::string& assets);
    // Draws the loader's first frame headless at each size as a start would, with no shipped
    // rasters, and leaves in `dir` (made if need be) exactly the rasters it made: others left
    // there by an earlier run go. The number of rasters, or -1 with the reason in error.
    static int make(const eng::ClassRegistry& classes, const std::string& assets,
                    const std::string& fontDir, const std::string& dir, std::string& error);
};
