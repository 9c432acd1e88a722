// One frame of update and physics on the two busiest physics and water levels, to set beside
// the engine's 200-object screen (bench_engine, BM_FrameUpdateAndPhysics): the poking hand of
// level 3 knocking its bottles off the shelf, and the toys of level 21 swimming and bumping
// about the bowl, then jetted away by the flush. Each screen is reopened every 10 seconds of
// play so the bodies keep moving; the reopening is not timed.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "game/core/ControlGames.h"
#include "game/levels/physics/ObjectHand.h"
#include "game/levels/water/Object28Touch.h"

namespace {

constexpr int kCycleFrames = 600;

struct Level : BenchGame {
    const char* scene;

    explicit Level(const char* name) : scene(name) { engine->openSceneNow(scene); }
    template <class T>
    T* find() const {
        return engine->findComponent<T>();
    }
};

// Level 3: a poke each time the hand comes down to the bottles.
void BM_Level3FrameUpdateAndPhysics(benchmark::State& state) {
    Level l("GamesScene10");
    int frame = 0;
    for (auto _ : state) {
        if (++frame % kCycleFrames == 0) {
            state.PauseTiming();
            l.engine->openSceneNow(l.scene);
            state.ResumeTiming();
        }
        if (auto* hand = l.find<ObjectHand>();
            hand && hand->state() == ObjectHand::SINKING && hand->object().worldPosition().y < 0.8f)
            hand->changeTouch();
        l.engine->frame(1.0f / 60);
    }
}
BENCHMARK(BM_Level3FrameUpdateAndPhysics)->Unit(benchmark::kMicrosecond);

// Level 21: five seconds of swimming, then the flush.
void BM_Level21FrameUpdateAndPhysics(benchmark::State& state) {
    Level l("GamesScene28");
    int frame = 0;
    for (auto _ : state) {
        if (++frame % kCycleFrames == 0) {
            state.PauseTiming();
            l.engine->openSceneNow(l.scene);
            state.ResumeTiming();
        }
        if (frame % kCycleFrames == 300 && ControlGames::inButton == 0) {
            state.PauseTiming();
            if (auto* handle = l.find<Object28Touch>()) handle->onTouchDown({});
            state.ResumeTiming();
        }
        l.engine->frame(1.0f / 60);
    }
}
BENCHMARK(BM_Level21FrameUpdateAndPhysics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
