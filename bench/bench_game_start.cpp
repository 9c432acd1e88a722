// The game's way in: the loader's 21 frames up to the map, and the map opening with its 45
// level buttons, on the headless backend with in-memory prefs.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchGame.h"
#include "game/screens/MapsLevelBtn.h"

namespace {

// From opening the loader to the map standing, with or without drawing each frame.
void BM_LoaderToMap(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame g;
        state.ResumeTiming();
        g.engine->openSceneNow("LoadScene");
        for (int f = 0; f < 21; ++f) {
            g.engine->frame(1.0f / 60.0f);
            if (draw) g.engine->render();
        }
        if (g.engine->sceneName() != "MapsLevel") state.SkipWithError("the map did not open");
        state.PauseTiming();
        g.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoaderToMap)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMillisecond);

// Opening the map again once its sprites and template are cached: all 45 buttons spawned and
// dressed from the store.
void BM_MapOpenWarm(benchmark::State& state) {
    BenchGame g;
    for (int l = 1; l <= 30; ++l) g.prefs.setInt("muh" + std::to_string(l), l % 6);
    g.engine->openSceneNow("MapsLevel");
    for (auto _ : state) {
        if (!g.engine->openSceneNow("MapsLevel")) state.SkipWithError("the map did not load");
    }
    // The level buttons standing after the last opening, whatever spawned them.
    size_t buttons = 0;
    for (const eng::GameObject* o : g.engine->objects())
        buttons += o->alive() && o->get<MapsLevelBtn>() != nullptr;
    state.counters["buttons"] = double(buttons);
}
BENCHMARK(BM_MapOpenWarm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
