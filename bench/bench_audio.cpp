// Start-up cost of the game's sound: every recipe rendered, as ClipLibrary does at launch (in
// memory, and into an empty data folder), and each recipe alone to show where the time goes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"

namespace {

const std::string kAssets = QZ_SOURCE_ASSETS;

void BM_LoadAllClips(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        eng::ClipLibrary library;
        if (!library.load(kAssets)) state.SkipWithError("a recipe failed to render");
        // Reset on each pass, so the counter gives the length of one load's audio and not a sum
        // over all the passes.
        seconds = 0;
        for (const auto& name : library.names()) seconds += library.clip(name)->seconds();
        // Keeps the optimiser from treating the loaded library as unused.
        benchmark::DoNotOptimize(library);
    }
    state.counters["audio_s"] = seconds;
}
// Measured by the wall clock, because the main thread's CPU time would leave out work done on
// other threads.
BENCHMARK(BM_LoadAllClips)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on a first start with a data folder: the long loop is rendered into its file.
void BM_LoadAllClipsIntoAnEmptyFolder(benchmark::State& state) {
    namespace fs = std::filesystem;
    // The process id gives each running bench its own folder, so two at once do not delete each
    // other's files.
    const fs::path dir =
        fs::temp_directory_path() / ("qz-bench-sounds-" + std::to_string(::getpid()));
    double onDisk = 0;
    for (auto _ : state) {
        // Each pass has to begin without the files of the one before, or it would no longer
        // measure a first start. The clock is stopped so that deleting them is not counted.
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
        eng::ClipLibrary library;
        if (!library.load(kAssets, dir.string())) state.SkipWithError("a recipe failed to render");
        onDisk = 0;
        for (const auto& name : library.names()) onDisk += library.clip(name)->onDisk() ? 1 : 0;
        benchmark::DoNotOptimize(library);
    }
    // The loop clears the folder only at the start of a pass, so the last pass's files are still
    // there.
    fs::remove_all(dir);
    state.counters["on_disk"] = onDisk;
}
BENCHMARK(BM_LoadAllClipsIntoAnEmptyFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderRecipe(benchmark::State& state, const nlohmann::json& recipe) {
    eng::AudioClip clip;
    std::string error;
    for (auto _ : state) {
        if (!eng::Synth::render(recipe, clip, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(clip.samples.data());
    }
    state.counters["audio_s"] = clip.seconds();
}

// Makes one benchmark for each recipe found at run time: a file click.json becomes
// BM_RenderRecipe/click. A folder that cannot be opened yields none, and a file that is not valid
// JSON is passed over without a message.
void registerRecipes() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(kAssets) / "sounds", ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        auto recipe = nlohmann::json::parse(in, nullptr, false);
        if (recipe.is_discarded()) continue;
        // The recipe is copied into the registered benchmark, which runs long after this local
        // variable is gone.
        benchmark::RegisterBenchmark(("BM_RenderRecipe/" + entry.path().stem().string()).c_str(),
                                     BM_RenderRecipe, recipe)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The recipes must be registered before RunSpecifiedBenchmarks, which runs only what is known
    // by then.
    registerRecipes();
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv, so whatever is left over is a mistake and
    // ends the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
