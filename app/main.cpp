/*
 * Starts the program: it reads the command line, finds the assets, then either does one job and
 * exits or builds a GameRun and drives it. The sound dump needs no classes and so comes before
 * their registration; the asset, level and raster jobs come before the data folder is made and the
 * player's prefs are opened. The exit code is 2 for a bad command line, script or prefs, 1 for
 * other failures in starting or in a job, and a desktop run returns its own.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AssetCheck.h"
#include "app/AssetLocation.h"
#include "app/BrowserLoop.h"
#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "app/LevelCheck.h"
#include "app/LoaderRasters.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineClasses.h"
#include "engine/runtime/MemoryPolicy.h"
#include "engine/runtime/StartupTrace.h"
#include "engine/sdl/BrowserStorage.h"
#include "engine/sdl/DataDir.h"
#include "engine/sdl/PopulatedPixels.h"
#include "engine/sdl/SdlPlatform.h"
#include "game/GameClasses.h"

namespace fs = std::filesystem;

namespace {

// The bold face alone decides whether the assets' own fonts are used. The system folder is
// returned without a look inside, which is why runCheck tests for both faces.
std::string fontDir(const std::string& assets) {
    if (fs::exists(fs::path(assets) / "fonts" / "DejaVuSans-Bold.ttf")) return assets + "/fonts";
    return eng::kSystemFontDir;
}

int fail(const std::string& message, int code) {
    std::fprintf(stderr, "quizzlo: %s\n", message.c_str());
    return code;
}

// A recipe error does not stop the dump: the errors are printed, the files are still written, and
// the exit code is 1 at the end.
int dumpSounds(const std::string& assets, const std::string& dir) {
    eng::ClipLibrary clips;
    clips.load(assets);
    for (auto& e : clips.errors()) std::fprintf(stderr, "%s\n", e.c_str());
    if (!clips.dumpWavs(dir)) return fail("could not write the sounds to " + dir, 1);
    std::printf("wrote %zu sounds to %s\n", clips.names().size(), dir.c_str());
    return clips.errors().empty() ? 0 : 1;
}

int runCheck(const eng::ClassRegistry& classes, const std::string& assets) {
    eng::HeadlessPlatform platform(1280, 720, fontDir(assets));
    eng::Prefs prefs;
    eng::EngineConfig config;
    config.assetsDir = assets;
    config.fontDir = fontDir(assets);
    // checkAssets loads the sounds into a ClipLibrary of its own, so the engine can go without
    // them and the recipes are still checked.
    config.loadSounds = false;
    eng::Engine engine(platform, prefs, classes, config);
    auto problems = checkAssets(engine);
    // A packaged game takes the system's copy of the font; without it every text is blank.
    for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        if (!fs::is_regular_file(fs::path(fontDir(assets)) / face))
            problems.push_back(std::string("font: no ") + face + " in " + fontDir(assets) +
                               " (fonts-dejavu-core installs it)");
    for (auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) return fail(std::to_string(problems.size()) + " asset problem(s)", 1);
    std::printf("assets OK in %s, font from %s\n", assets.c_str(), fontDir(assets).c_str());
    return 0;
}

int runLevelCheck(const eng::ClassRegistry& classes, const std::string& assets, uint64_t seed) {
    LevelCheckReport report = checkLevels(classes, assets, fontDir(assets), seed);
    for (auto& l : report.levels) std::printf("%s\n", l.c_str());
    // stdout may be buffered, so it is flushed here to keep the level lines ahead of the problems
    // when both streams go to one place.
    std::fflush(stdout);
    for (auto& p : report.problems) std::fprintf(stderr, "%s\n", p.c_str());
    // Problems with no level lines mean that checkLevels turned back before the first level,
    // having found no folder of scripts. Otherwise there is one problem for each failed level, and
    // their number can be given as levels.
    if (!report.problems.empty())
        return fail(report.levels.empty()
                        ? "no level was checked"
                        : std::to_string(report.problems.size()) + " level(s) not won",
                    1);
    std::printf("levels OK\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so that a trace begun further down still counts from the entry
    // to main.
    const auto started = std::chrono::steady_clock::now();
#ifdef __EMSCRIPTEN__
    eng::allowWorkerThreads(false);  // built without threads: that work runs inline
#endif
    eng::returnLargeBlocksPromptly();
    eng::PopulatedPixels::install();
    if (std::getenv("QUIZZLO_TRACE_START")) eng::StartupTrace::begin(started);
    std::string error;
    auto cl = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::fprintf(stderr, "quizzlo: %s\n%s\n", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (cl->help) {
        std::printf("%s\n", CommandLine::usage());
        return 0;
    }
    AssetLocation where = AssetLocation::ofThisProcess();
    const std::string assets = where.find();
    eng::StartupTrace::mark("assets-found");
    if (assets.empty()) {
        std::string looked;
        for (const std::string& dir : where.candidates()) looked += "\n  " + dir;
        return fail("the game's assets are missing; looked in:" + looked, 1);
    }
    if (!cl->dumpSounds.empty()) return dumpSounds(assets, cl->dumpSounds);

    // Declared before run, so on the desktop it is destroyed after the engine that was given a
    // reference to it.
    auto classes = std::make_unique<eng::ClassRegistry>();
    eng::registerEngineClasses(*classes);
    registerGameClasses(*classes);
    eng::StartupTrace::mark("classes-registered");
    if (cl->checkAssets) return runCheck(*classes, assets);
    if (cl->checkLevels)
        return runLevelCheck(*classes, assets, cl->seed.value_or(eng::EngineConfig{}.seed));
    if (!cl->makeLoaderRasters.empty()) {
        int made =
            LoaderRasters::make(*classes, assets, fontDir(assets), cl->makeLoaderRasters, error);
        if (made < 0) return fail(error, 1);
        std::printf("made %d rasters in %s\n", made, cl->makeLoaderRasters.c_str());
        return 0;
    }

    // Loaded before the data folder is made and the window opened, so a script that does not load
    // ends the start without either.
    std::optional<eng::ScriptRunner> script;
    if (!cl->script.empty()) {
        script = eng::ScriptRunner::load(cl->script, error);
        if (!script) return fail(error, 2);
    }

    std::string dataDir = cl->dataDir.empty() ? eng::defaultDataDir() : cl->dataDir;
    std::error_code ec;
    // A failure here is not reported by itself: ec only keeps it from throwing, and
    // Prefs::openFile is handed the same folder next and has its own error reported.
    fs::create_directories(dataDir, ec);  // a fresh install has none yet
    auto prefs = eng::Prefs::openFile(dataDir, error);
    if (!prefs) return fail(error, 2);
    // Set before the engine exists, so that the run's first save already has it.
    prefs->setAfterSave(eng::writeBrowserDataThrough);
    eng::StartupTrace::mark("prefs-read");

    std::unique_ptr<eng::Platform> platform;
    if (cl->headless) {
        platform = std::make_unique<eng::HeadlessPlatform>(cl->width, cl->height, fontDir(assets));
    } else {
        // SdlPlatform has no return value to report a failure with, so it throws; catching it here
        // gives a message and exit code 1 instead of an abrupt end.
        try {
            platform = std::make_unique<eng::SdlPlatform>(cl->width, cl->height, fontDir(assets));
        } catch (const std::exception& e) {
            return fail(e.what(), 1);
        }
    }

    eng::StartupTrace::mark("platform-made");

    eng::EngineConfig config;
    config.assetsDir = assets;
    config.fontDir = fontDir(assets);
    config.dataDir = dataDir;
#ifndef __EMSCRIPTEN__
    // The browser keeps the song in memory: its heap never shrinks after the song is made, and
    // a file there is held in memory too and copied to IndexedDB.
    config.soundDiskDir = dataDir + "/cache/sounds";
#endif
    config.openedFromNotification = cl->fromNotification;
    // The test is on the optional and not on the number, so --seed 0 is used as a seed, and
    // without the flag EngineConfig's default stands.
    if (cl->seed) config.seed = *cl->seed;
    // The run copies the command line and takes over the platform, prefs, config and script. The
    // classes are passed by reference and stay owned here.
    auto run = std::make_unique<GameRun>(*cl, std::move(platform), std::move(prefs), *classes,
                                         std::move(config), std::move(script));
#ifdef __EMSCRIPTEN__
    runInBrowser(std::move(run));
    classes.release();  // the run reads it for as long as the page lives
    return 0;
#else
    // The body is empty because frame() does the whole turn in the condition. finish() comes after
    // it, so a screenshot shows the state the last turn left.
    while (run->frame()) {
    }
    return run->finish();
#endif
}
