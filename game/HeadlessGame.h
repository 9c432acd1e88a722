#pragma once
#include <memory>
#include <string>

#include "engine/headless/HeadlessPlatform.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineClasses.h"
#include "game/GameClasses.h"
#include "game/GameSession.h"

// One run of the game, booted as the app boots it, on the headless backend with in-memory
// prefs and no sounds: for benchmarks and fuzzers, which drive screens directly.
struct HeadlessGame {
    eng::HeadlessPlatform platform;
    eng::Prefs prefs;
    eng::ClassRegistry classes;
    std::unique_ptr<eng::Engine> engine;

    HeadlessGame(const std::string& assetsDir, const std::string& fontDir, int width = 1280,
                 int height = 720)
        : platform(width, height, fontDir) {
        eng::registerEngineClasses(classes);
        registerGameClasses(classes);
        eng::EngineConfig c;
        c.assetsDir = assetsDir;
        c.fontDir = fontDir;
        c.loadSounds = false;
        engine = std::make_unique<eng::Engine>(platform, prefs, classes, c);
        beginGameSession(*engine);
    }
    ~HeadlessGame() { close(); }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Ends the run early, so that a benchmark can leave the teardown out of its timing.
    void close() {
        if (!engine) return;
        engine.reset();
        endGameSession();
    }
};
