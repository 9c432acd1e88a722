// The game's main path: a new player's road from the loader through every level, each built
// level won by taps on its screen, the others skipped through the desktop's rewarded video
// (watched to its end and closed, as a player would), on the headless backend.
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
#include "game/services/desktop/DesktopAdTiming.h"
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
        road.watchRewardedVideo = [&road] {
            // The offer may come before the video has loaded: then wait for it and ask again.
            if (!road.shown("btnCloseAd")) {
                road.seconds(DesktopAdTiming::LOAD_SECONDS + 0.5);
                road.tap("buttonSkip");
                road.tap("btnVewAds");
            }
            road.seconds(DesktopAdTiming::VIDEO_SECONDS + 0.5);
            road.tap("btnCloseAd");
        };
        state.ResumeTiming();
        if (!road.run()) {
            state.SkipWithError(road.error.c_str());
            break;
        }
        state.counters["won"] = double(road.won.size());
        state.counters["skipped"] = double(road.skipped.size());
        state.PauseTiming();
        engine.reset();
        endGameSession();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Playthrough)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
