// The game's way in: the loader's 21 frames up to the map, and the map opening with its 45
// level buttons, on the headless backend with in-memory prefs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineClasses.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/prefs/Prefs.h"
#include "game/GameClasses.h"
#include "game/GameSession.h"

namespace {

// One run of the game, as the app boots it; sounds are left out (they have their own bench).
struct Game {
    eng::HeadlessPlatform platform{1280, 720, QZ_FONT_DIR};
    eng::Prefs prefs;
    eng::ClassRegistry classes;
    std::unique_ptr<eng::Engine> engine;

    Game() {
        eng::registerEngineClasses(classes);
        registerGameClasses(classes);
        eng::EngineConfig c;
        c.assetsDir = QZ_SOURCE_ASSETS;
        c.fontDir = QZ_FONT_DIR;
        c.loadSounds = false;
        engine = std::make_unique<eng::Engine>(platform, prefs, classes, c);
        beginGameSession(*engine);
    }
    ~Game() { endGameSession(); }
};

void quietLog() {
    eng::setLogSink([](const std::string&) {});
}

// From opening the loader to the map standing, with or without drawing each frame.
void BM_LoaderToMap(benchmark::State& state) {
    quietLog();
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game g;
        state.ResumeTiming();
        g.engine->openSceneNow("LoadScene");
        for (int f = 0; f < 21; ++f) {
            g.engine->frame(1.0f / 60.0f);
            if (draw) g.engine->render();
        }
        if (g.engine->sceneName() != "MapsLevel") state.SkipWithError("the map did not open");
        state.PauseTiming();
        g.engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoaderToMap)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMillisecond);

// Opening the map again once its sprites and template are cached: all 45 buttons spawned and
// dressed from the store.
void BM_MapOpenWarm(benchmark::State& state) {
    quietLog();
    Game g;
    for (int l = 1; l <= 30; ++l) g.prefs.setInt("muh" + std::to_string(l), l % 6);
    g.engine->openSceneNow("MapsLevel");
    for (auto _ : state) {
        if (!g.engine->openSceneNow("MapsLevel")) state.SkipWithError("the map did not load");
    }
    state.counters["buttons"] = 45;
}
BENCHMARK(BM_MapOpenWarm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
