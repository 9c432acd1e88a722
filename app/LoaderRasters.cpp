/*
 * Makes the loader's rasters by running the engine headless once per window size, with the
 * renderer's raster cache pointed at a scratch folder inside the output folder. The finished files
 * are then moved out of it, and only when all moves have worked are the leftovers of earlier runs
 * deleted.
 */
#include "app/LoaderRasters.h"

#include <cstdint>
#include <filesystem>
#include <set>

#include "engine/headless/HeadlessPlatform.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/RasterFile.h"
#include "game/GameSession.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLoader = "LoadScene";

// Looks at the top level of dir only; a folder that does not exist gives an empty set.
std::set<fs::path> rastersIn(const fs::path& dir) {
    std::set<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == eng::RasterFile::kExtension) out.insert(it->path());
    return out;
}

}  // namespace

const std::vector<std::pair<int, int>>& LoaderRasters::sizes() {
    // The desktop window, the common 16:9 and the long phones (both draw the loader 1080 high),
    // and the 4:3 tablet.
    static const std::vector<std::pair<int, int>> common{
        {1280, 720}, {1920, 1080}, {2340, 1080}, {1280, 960}};
    return common;
}

std::string LoaderRasters::dirIn(const std::string& assets) {
    return assets + "/rasters";
}

int LoaderRasters::make(const eng::ClassRegistry& classes, const std::string& assets,
                        const std::string& fontDir, const std::string& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir + ": " + ec.message();
        return -1;
    }
    const std::set<fs::path> before = rastersIn(dir);
    // Written aside first: the cache's own folder would also hold what an earlier run left.
    const fs::path scratch = fs::path(dir) / ".making";
    // An interrupted run may have left files here, which would otherwise be counted as made by
    // this one.
    fs::remove_all(scratch, ec);
    for (auto [w, h] : sizes()) {
        // The limits are pushed to their extremes so that neither the size of a raster nor the
        // total keeps one from being written.
        eng::SdlRendererLimits keepAll;
        keepAll.spriteDiskBytes = SIZE_MAX;
        keepAll.spriteDiskMinPixels = 1;
        keepAll.spriteDiskWaitingBytes = SIZE_MAX;
        eng::HeadlessPlatform platform(w, h, fontDir, keepAll);
        eng::Prefs prefs;
        eng::EngineConfig config;
        config.assetsDir = assets;
        config.fontDir = fontDir;
        config.loadSounds = false;
        eng::Engine engine(platform, prefs, classes, config);
        // With no shipped folder set, rasters made earlier cannot stand in for the ones this run
        // has to produce.
        platform.renderer().setShippedRasterDir("");
        platform.renderer().setRasterCacheDir(scratch.string());
        beginGameSession(engine);
        bool opened = engine.openSceneNow(kLoader);
        if (opened) {
            engine.frame();
            engine.render();
        }
        // Called on both paths, while the engine still exists, and so before the early return
        // below.
        endGameSession();
        if (!opened) {
            error = std::string("the screen ") + kLoader + " did not open";
            fs::remove_all(scratch, ec);
            return -1;
        }
    }  // each platform finishes writing its rasters as it goes
    int written = 0;
    std::set<fs::path> kept;
    for (const fs::path& made : rastersIn(scratch)) {
        // Built as dir / name, the same form rastersIn() yields, so that the lookup in kept
        // matches.
        kept.insert(fs::path(dir) / made.filename());
        // Replaces a file of the same name. The scratch folder lies inside dir, so this is
        // normally a move within one file system.
        fs::rename(made, fs::path(dir) / made.filename(), ec);
        if (ec) {
            error =
                "cannot write " + (fs::path(dir) / made.filename()).string() + ": " + ec.message();
            fs::remove_all(scratch, ec);
            return -1;
        }
        ++written;
    }
    fs::remove_all(scratch, ec);
    // With a and b there before and b and c made now, a is deleted while b and c stay.
    for (const fs::path& old : before)
        if (!kept.count(old)) fs::remove(old, ec);  // of sprites since edited, or other sizes
    return written;
}
