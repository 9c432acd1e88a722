// The engine's own threads, run by the ThreadSanitizer build: the raster cache's writer and the
// sound synthesis's workers, each in the use the game makes of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/RecipeRenderer.h"
#include "support/DataDir.h"
#include "support/Kit.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

size_t filesIn(const fs::path& dir) {
    std::error_code ec;
    size_t n = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) ++n;
    return n;
}

// Rasters are written on the cache's own thread while the frame goes on drawing; the next run
// reads them back and draws the very same frame.
TEST(RasterWriter, WritesOnItsThreadWhatTheNextRunDrawsAgain) {
    DataDir dir;
    std::vector<std::string> shots;
    for (int run = 0; run < 2; ++run) {
        Driver d(inFolder(dir));
        ASSERT_TRUE(startToMap(d));
        ASSERT_TRUE(openLevel(d, 5));
        const fs::path shot = fs::path(dir.dir()) / ("shot" + std::to_string(run) + ".png");
        ASSERT_TRUE(d.engine().screenshot(shot.string()));
        shots.push_back(bytesOf(shot));
    }  // each run's writer finishes before its engine goes
    EXPECT_GT(filesIn(fs::path(dir.dir()) / "cache" / "sprites"), 0u);
    EXPECT_EQ(shots[0], shots[1]);
}

eng::SoundRecipe music() {
    std::ifstream in(fs::path(QZ_SOURCE_ASSETS) / "sounds" / "music.json");
    return eng::RecipeReader::read(nlohmann::json::parse(in));
}

// The worker count follows the machine's cores; the clip must not.
TEST(SynthWorkers, OneWorkerMakesTheClipFourMake) {
    const eng::SoundRecipe song = music();
    eng::AudioClip one, four;
    eng::RecipeRenderer::render(song, one, 1);
    eng::RecipeRenderer::render(song, four, 4);
    ASSERT_FALSE(one.samples.empty());
    ASSERT_EQ(one.samples.size(), four.samples.size());
    size_t differ = 0;
    for (size_t i = 0; i < one.samples.size(); ++i) differ += one.samples[i] != four.samples[i];
    EXPECT_EQ(differ, 0u) << "of " << one.samples.size() << " samples";
}

// The recipes are rendered side by side, the song's voices on workers of its own, while the
// loader's frames run.
TEST(SynthWorkers, EveryClipIsMadeWhileTheLoaderRuns) {
    DriverOptions o = quiet();
    o.loadSounds = true;
    Driver d(o);
    ASSERT_TRUE(startToMap(d));
    const eng::ClipLibrary& clips = d.engine().clips();
    EXPECT_TRUE(clips.errors().empty()) << clips.errors().front();
    EXPECT_EQ(clips.names().size(), 9u);
}

}  // namespace
