/*
 * Plays the whole game once per seed, from the loader to the last level, against fake services and
 * an empty data folder. The run itself stops at the first wrong step; afterwards its lists of won,
 * skipped and rated levels are compared with the solution scripts on disk and with the stored
 * level statuses.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/services/AdsManager.h"
#include "playthrough/Playthrough.h"
#include "support/Driver.h"
#include "support/fakes/FakeServices.h"

namespace {

namespace fs = std::filesystem;

// A data folder of its own that no earlier run has touched.
struct FreshDataFolder {
    fs::path dir;
    FreshDataFolder() {
        dir = fs::temp_directory_path() /
              ("quizzlo-playthrough-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(dir);
    }
    ~FreshDataFolder() { fs::remove_all(dir); }
};

// Members are destroyed in reverse order, so the driver goes first and the folder it writes to is
// removed last.
struct Road {
    FreshDataFolder data;
    FakeServices fakes;
    std::unique_ptr<Driver> d;

    explicit Road(uint64_t seed) {
        DriverOptions o;
        o.loadSounds = false;
        o.dataDir = data.dir.string();
        o.seed = seed;
        d = std::make_unique<Driver>(o);
        fakes.install();
    }
    // The player keeps references into this Road, and its callback captures `this`, so the Road
    // must outlive it and stay in place.
    playthrough::Playthrough player() {
        playthrough::Playthrough p(d->engine(), d->input());
        p.watchRewardedVideo = [this] {
            auto& video = fakes.ads->rewarded;
            // The reward has to come before the close: a video closed without one grants nothing.
            video.fireRewarded();
            video.fireClosed();
        };
        return p;
    }
};

class Playthrough : public ::testing::TestWithParam<uint64_t> {};

TEST_P(Playthrough, ANewPlayerWinsEveryLevelWithASolutionFromTheMapAndPassesTheOthers) {
    Road road(GetParam());
    road.fakes.ads->rewarded.loaded = true;
    playthrough::Playthrough p = road.player();
    ASSERT_TRUE(p.run()) << p.error;

    EXPECT_EQ(p.won, playthrough::Playthrough::playable(p.assetsDir()));
    // A last level without a script ends the run without being listed as skipped, so this sum also
    // requires the last level to be won.
    EXPECT_EQ(p.won.size() + p.skipped.size(), size_t(ControlGames::LEVEL_MAX));
    // Every fifth next press opens the rating screen while it is unanswered (cancel leaves it so).
    std::vector<int> everyFifth;
    // Counts wins, not level numbers: indices 4, 9, 14 are the fifth, tenth and fifteenth wins,
    // whatever was skipped between them.
    for (size_t i = 4; i < p.won.size(); i += 5) everyFifth.push_back(p.won[i]);
    EXPECT_EQ(p.rated, everyFifth);
    // With fewer than five wins both lists would be empty and the comparison above would prove
    // nothing.
    EXPECT_FALSE(everyFifth.empty());
    for (int level : p.won)
        EXPECT_EQ(ControlData::getLevelStatus(level), ControlGames::LEVEL_WIN) << level;
    for (int level : p.skipped)
        EXPECT_EQ(ControlData::getLevelStatus(level), ControlGames::LEVEL_SKIP) << level;
    EXPECT_EQ(ControlData::mLevelMax, ControlGames::LEVEL_MAX);
    EXPECT_EQ(road.d->prefs().getInt("muh1", 0), ControlGames::LEVEL_WIN) << "the wins are stored";
}

// Scene 43's board is scrambled from the run's seed; its solution looks at each lamp before it
// presses.
INSTANTIATE_TEST_SUITE_P(Seeds, Playthrough, ::testing::Values(1u, 2024u));

}  // namespace
