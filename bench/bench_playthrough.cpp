// The game's main path: a new player's road from the loader through every level, each built
// level won by taps on its screen, the others skipped, on the headless backend.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/automation/PlayerInput.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineClasses.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/prefs/Prefs.h"
#include "game/GameClasses.h"
#include "game/GameSession.h"
#include "tests/playthrough/Playthrough.h"

namespace {

void BM_Playthrough(benchmark::State& state) {
    eng::setLogSink([](const std::string&) {});
    for (auto _ : state) {
        state.PauseTiming();
        eng::HeadlessPlatform platform{1280, 720, QZ_FONT_DIR};
        eng::Prefs prefs;
        eng::ClassRegistry classes;
        eng::registerEngineClasses(classes);
        registerGameClasses(classes);
        eng::EngineConfig c;
        c.assetsDir = QZ_SOURCE_ASSETS;
        c.fontDir = QZ_FONT_DIR;
        c.loadSounds = false;
        auto engine = std::make_unique<eng::Engine>(platform, prefs, classes, c);
        beginGameSession(*engine);
        eng::PlayerInput input(*engine);
        playthrough::Playthrough road(*engine, input);
        state.ResumeTiming();
        if (!road.run()) state.SkipWithError(road.error.c_str());
        state.PauseTiming();
        engine.reset();
        endGameSession();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Playthrough)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
