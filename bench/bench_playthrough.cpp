// The game's main path: a new player's road from the loader through every level, each built
// level won by taps on its screen, the others skipped through the desktop's rewarded video
// (watched to its end and closed, as a player would), on the headless backend.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "engine/automation/PlayerInput.h"
#include "game/services/desktop/DesktopAdTiming.h"
#include "tests/playthrough/Playthrough.h"

namespace {

void BM_Playthrough(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame game;
        eng::PlayerInput input(*game.engine);
        playthrough::Playthrough road(*game.engine, input);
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
        game.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Playthrough)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
