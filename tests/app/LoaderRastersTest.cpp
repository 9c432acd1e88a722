// The loader's rasters that ship with the game: the same as the sprites make now, and all a
// first start at a common size needs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/LoaderRasters.h"
#include "app/ProgramRun.h"
#include "engine/core/ClassRegistry.h"
#include "engine/runtime/EngineClasses.h"
#include "engine/sdl/RasterFile.h"
#include "game/GameClasses.h"

namespace fs = std::filesystem;

namespace {

const std::string kRemake = "make them again: build/quizzlo --make-loader-rasters assets/rasters";

// File name -> the raster's pixels, for every raster in a folder.
std::map<std::string, std::string> rastersIn(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != eng::RasterFile::kExtension) continue;
        unsigned long long key = 0;
        int w = 0, h = 0;
        std::string name = e.path().filename().string();
        if (std::sscanf(name.c_str(), "%16llx-%dx%d", &key, &w, &h) != 3) {
            out[name] = "a name that is not a raster's";
            continue;
        }
        bool opaque = false;
        SDL_Surface* s = eng::RasterFile::read(e.path().string(), w, h, opaque);
        if (!s) {
            out[name] = "a file that does not decode";
            continue;
        }
        out[name] = std::string(static_cast<const char*>(s->pixels), size_t(s->pitch) * size_t(h)) +
                    (opaque ? "opaque" : "");
        SDL_FreeSurface(s);
    }
    return out;
}

// The rasteriser's floating point rounds a little differently on other CPUs (arm64 contracts
// multiply-adds), so a raster made there may differ from the shipped one by a shade on its edges;
// an edited sprite differs by far more, or misses its file altogether.
constexpr int kRasteriserSlack = 2;

// The largest difference of one byte between two rasters, or 256 when they are not alike at all
// (sizes, or one opaque and not the other).
int largestDifference(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(int(uint8_t(a[i])) - int(uint8_t(b[i]))));
    return largest;
}

TEST(LoaderRasters, ThoseShippedAreTheOnesTheSpritesMakeNow) {
    eng::ClassRegistry classes;
    eng::registerEngineClasses(classes);
    registerGameClasses(classes);
    TempDir made;
    std::string error;
    int count = LoaderRasters::make(classes, QZ_SOURCE_ASSETS, QZ_FONT_DIR, made.str(), error);
    ASSERT_GT(count, 0) << error;

    auto fresh = rastersIn(made.path());
    auto shipped = rastersIn(LoaderRasters::dirIn(QZ_SOURCE_ASSETS));
    EXPECT_EQ(int(fresh.size()), count);
    for (auto& [name, pixels] : fresh) {
        auto it = shipped.find(name);
        if (it == shipped.end()) {
            ADD_FAILURE() << name << " is not shipped; " << kRemake;
            continue;
        }
        EXPECT_LE(largestDifference(it->second, pixels), kRasteriserSlack)
            << name << " differs from the sprite's raster; " << kRemake;
    }
    for (auto& [name, pixels] : shipped)
        EXPECT_TRUE(fresh.count(name)) << name << " is shipped but no longer drawn; " << kRemake;
}

TEST(LoaderRasters, AFirstStartAtEachCommonSizeMakesNoRaster) {
    for (auto [w, h] : LoaderRasters::sizes()) {
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        TempDir data;
        ProgramRun run =
            runQuizzlo("--headless --size " + size + " --data-dir " + data.str() + " --frames 1",
                       "QUIZZLO_TRACE_START=1");
        ASSERT_EQ(run.code, 0) << run.err;
        std::istringstream lines(run.err);
        int shipped = 0;
        for (std::string line; std::getline(lines, line);) {
            EXPECT_EQ(line.find("raster made"), std::string::npos) << line << "; " << kRemake;
            if (line.find("raster shipped") != std::string::npos) ++shipped;
        }
        EXPECT_GT(shipped, 0) << run.err;
        EXPECT_NE(run.err.find("first frame presented"), std::string::npos) << run.err;
    }
}

}  // namespace
