#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/Image.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlData.h"
#include "support/DataDir.h"
#include "support/Kit.h"

namespace {

struct Loaded {
    int levelMax, music, sound, hints, skips;
    bool operator==(const Loaded&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Loaded& l) {
    return o << "{max " << l.levelMax << ", music " << l.music << ", sound " << l.sound
             << ", hints " << l.hints << ", skips " << l.skips << "}";
}

Loaded now() {
    return {ControlData::mLevelMax, ControlAudio::inMusic, ControlAudio::inSound,
            ControlData::mHintAmount, ControlData::mSkipAmount};
}

TEST(Loader, ReadsOneStoredItemPerFrameThenOpensTheMapInFrame21) {
    Driver d(quiet());
    store(d, {{levelKey(1), 5},
              {levelKey(2), 5},
              {levelKey(3), 1},
              {ControlGames::TEXT_AUDIO_MUSIC, 0},
              {ControlGames::TEXT_AUDIO_SOUND, 0},
              {ControlGames::TEXT_HINT_AMOUNT, 6},
              {ControlGames::TEXT_SKIP_AMOUNT, 2}});
    ASSERT_TRUE(d.open("LoadScene"));
    const Loaded start{1, 1, 1, 0, 0};
    const Loaded afterStep[] = {
        {3, 1, 1, 0, 0},  // frame 1: highest level
        {3, 0, 0, 0, 0},  // frame 2: both audio switches
        {3, 0, 0, 6, 0},  // frame 3: hints
        {3, 0, 0, 6, 2},  // frame 4: skips
    };
    EXPECT_EQ(now(), start);
    for (int f = 0; f < 4; ++f) {
        d.frames(1);
        EXPECT_EQ(now(), afterStep[f]) << "after frame " << f + 1;
    }
    auto* bar = d.get<eng::Image>("mImgProgress");
    ASSERT_NE(bar, nullptr);
    float lastFill = bar->fill;
    for (int f = 5; f <= 20; ++f) {
        d.frames(1);
        EXPECT_EQ(d.scene(), "LoadScene") << "frame " << f;
        EXPECT_TRUE(d.engine().pendingScene().empty()) << "frame " << f;
        EXPECT_GT(bar->fill, lastFill) << "the bar fills every frame, frame " << f;
        lastFill = bar->fill;
    }
    EXPECT_EQ(now(), afterStep[3]);
    d.frames(1);
    EXPECT_EQ(d.scene(), "MapsLevel");
}

TEST(Loader, TheProgressBarStartsEmptyAndIsNearlyFullOnTheLastLoaderFrame) {
    Driver d(quiet());
    d.open("LoadScene");
    auto* bar = d.get<eng::Image>("mImgProgress");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->fill, 0.0f);
    d.frames(20);
    EXPECT_NEAR(bar->fill, 20.0f / 21.0f, 1e-5);
}

int runGame(const DataDir& dir, const std::string& script) {
    std::string file = dir.path + "/script.txt";
    std::ofstream(file) << script;
    std::string cmd = std::string(QZ_BINARY) + " --headless --data-dir " + dir.path + " --script " +
                      file + " > " + dir.path + "/out.txt 2>&1";
    int status = std::system(cmd.c_str());
    std::filesystem::remove(file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Loader, AHeadlessRunFromAFreshFolderReachesTheMapIn21FramesAndWritesNothing) {
    DataDir early, exact, fresh;
    EXPECT_NE(runGame(early, "frames 20\nexpect-scene MapsLevel\n"), 0);
    EXPECT_EQ(runGame(exact, "frames 21\nexpect-scene MapsLevel\n"), 0);
    EXPECT_EQ(runGame(fresh, "frames 25\nexpect-scene MapsLevel\n"), 0);
    EXPECT_FALSE(fresh.hasPrefsFile()) << fresh.readPrefs();
}

}  // namespace
