#pragma once
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineClasses.h"
#include "game/GameClasses.h"
#include "game/GameSession.h"

// One run of the game, booted as the app boots it, on the headless backend with in-memory
// prefs. Sounds are left out (they have their own bench) and the log is silenced so that the
// benchmark's own lines stay readable.
struct BenchGame {
    eng::HeadlessPlatform platform;
    eng::Prefs prefs;
    eng::ClassRegistry classes;
    std::unique_ptr<eng::Engine> engine;

    explicit BenchGame(int width = 1280, int height = 720) : platform(width, height, QZ_FONT_DIR) {
        eng::setLogSink([](const std::string&) {});
        eng::registerEngineClasses(classes);
        registerGameClasses(classes);
        eng::EngineConfig c;
        c.assetsDir = QZ_SOURCE_ASSETS;
        c.fontDir = QZ_FONT_DIR;
        c.loadSounds = false;
        engine = std::make_unique<eng::Engine>(platform, prefs, classes, c);
        beginGameSession(*engine);
    }
    ~BenchGame() { close(); }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Ends the run early, so that a benchmark can leave the teardown out of its timing.
    void close() {
        if (!engine) return;
        engine.reset();
        endGameSession();
    }
};
