/*
 * Checks how ControlData raises level statuses, moves the frontier, chooses the scene to open, and
 * stores counters and settings. Most cases put statuses straight into the Driver's preferences,
 * set the shared fields by hand, make one call, and then compare keys, fields and the requested
 * scene. In the tables a status of 0 is locked, 1 playable, 2 hinted, 3 skipped, 4 skipped and
 * hinted, and 5 won. ControlData and ControlAudio are shared by the whole process, so a test has
 * to set or load the fields it depends on before it checks them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/core/ControlAudio.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "support/DataDir.h"
#include "support/Kit.h"

namespace {

using Statuses = std::map<int, int>;  // level -> stored status

// Goes around ControlData::setLevelStatus, which ignores a value that is not a raise. That lets a
// case start from states such as level 1 stored as 0.
void storeStatuses(Driver& d, const Statuses& s) {
    for (auto& [l, v] : s) d.prefs().setInt(levelKey(l), v);
}

TEST(ProgressStore, FreshInstallReadsDefaultsAndWritesNothing) {
    Driver d(quiet());
    EXPECT_EQ(ControlData::getLevelStatus(1), ControlGames::LEVEL_PLAY);
    for (int l = 2; l <= 63; ++l)
        EXPECT_EQ(ControlData::getLevelStatus(l), ControlGames::LEVEL_LOCK);
    // These calls fill the shared fields from an empty store. A read that stored its own default
    // would show up in the key check at the end.
    ControlData::loadLevelMax();
    ControlData::loadAudio();
    ControlData::getHintAmount();
    ControlData::getSkipAmount();
    EXPECT_EQ(ControlData::mLevelMax, 1);
    EXPECT_EQ(ControlAudio::inMusic, 1);
    EXPECT_EQ(ControlAudio::inSound, 1);
    EXPECT_EQ(ControlData::mHintAmount, 0);
    EXPECT_EQ(ControlData::mSkipAmount, 0);
    EXPECT_EQ(ControlData::GetRate(), 0);
    EXPECT_TRUE(d.prefs().keys().empty());
}

enum class Event { Win, Skip, Hint };

// Level 45 is the special case of this table. Winning it moves mLevel to 46, keeps mLevelMax at 45
// and stores no key for 46, while skipping it stores 46 as playable and moves both fields to 46.
struct TransitionCase {
    const char* name;
    Statuses stored;
    // levelMax is set by hand and not derived from stored, so the two may disagree; a hint on
    // locked level 3 runs with levelMax 1.
    int level, levelMax;
    Event event;
    Statuses expected;  // every level status key the store must hold afterwards, and no other
    int levelAfter, levelMaxAfter;
    const char* sceneAfter;  // the screen asked for, "" for none
};

class Transitions : public testing::TestWithParam<TransitionCase> {};

// A status may rise but not fall, and mLevelMax moves only when the event goes past it. Winning
// level 1 with levelMax 3, for example, advances mLevel to 2 and leaves mLevelMax at 3.
TEST_P(Transitions, RaiseOnlyAndMoveTheFrontier) {
    const TransitionCase& c = GetParam();
    Driver d(quiet());
    storeStatuses(d, c.stored);
    ControlData::mLevel = c.level;
    ControlData::mLevelMax = c.levelMax;
    // setHintAmount stores the count as it stands and also marks the current level as hinted, so
    // the hint cases expect this 4 under the hint key.
    ControlData::mHintAmount = 4;
    // Starts far from 1.0, so the skip cases can see that a skip restores normal speed.
    d.engine().setTimeScale(0.02f);
    switch (c.event) {
        case Event::Win:
            ControlData::sendGameWins();
            break;
        case Event::Skip:
            ControlData::sendGameSkip();
            break;
        case Event::Hint:
            ControlData::setHintAmount();
            break;
    }
    std::vector<std::string> keys;
    for (auto& [l, v] : c.expected) {
        // This read gives a default for a missing key, so it cannot tell a stored 1 on level 1
        // from no key at all. The comparison of the key lists below settles that.
        EXPECT_EQ(ControlData::getLevelStatus(l), v) << "level " << l;
        keys.push_back(levelKey(l));
    }
    if (c.event == Event::Hint) {
        EXPECT_EQ(d.prefs().getInt(ControlGames::TEXT_HINT_AMOUNT, -1), 4);
        keys.push_back(ControlGames::TEXT_HINT_AMOUNT);
    }
    // The store returns its keys in string order, while the hint key was appended last and belongs
    // before the level keys.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(d.prefs().keys(), keys);
    EXPECT_EQ(ControlData::mLevel, c.levelAfter);
    EXPECT_EQ(ControlData::mLevelMax, c.levelMaxAfter);
    // Only a skip asks for a new screen. A win and a hint leave the pending scene empty.
    EXPECT_EQ(d.engine().pendingScene(), c.sceneAfter);
    if (c.event == Event::Skip) {
        EXPECT_EQ(d.engine().timeScale(), 1.0f);
    }
}

// Level 1 reads 1 without a key; other levels read 0.
INSTANTIATE_TEST_SUITE_P(
    ProgressStore, Transitions,
    testing::Values(
        TransitionCase{
            "WinAtFrontierUnlocksNext", {}, 1, 1, Event::Win, {{1, 5}, {2, 1}}, 2, 2, ""},
        TransitionCase{
            "WinAt44UnlocksTheLast", {{44, 1}}, 44, 44, Event::Win, {{44, 5}, {45, 1}}, 45, 45, ""},
        TransitionCase{"ReplayBelowFrontierOnlyAdvances",
                       {{1, 5}, {2, 5}, {3, 1}},
                       1,
                       3,
                       Event::Win,
                       {{1, 5}, {2, 5}, {3, 1}},
                       2,
                       3,
                       ""},
        TransitionCase{"ReplayOfAPlayedLevelBecomesWon",
                       {{2, 1}, {3, 1}},
                       2,
                       3,
                       Event::Win,
                       {{2, 5}, {3, 1}},
                       3,
                       3,
                       ""},
        TransitionCase{
            "WinningASkippedLevel", {{5, 3}, {6, 1}}, 5, 6, Event::Win, {{5, 5}, {6, 1}}, 6, 6, ""},
        TransitionCase{"WinningASkippedAndHintedLevel",
                       {{5, 4}, {6, 1}},
                       5,
                       6,
                       Event::Win,
                       {{5, 5}, {6, 1}},
                       6,
                       6,
                       ""},
        TransitionCase{
            "WinningLevel45UnlocksNothing", {{45, 1}}, 45, 45, Event::Win, {{45, 5}}, 46, 45, ""},
        TransitionCase{"SkipAtFrontierUnlocksNext",
                       {{3, 1}},
                       3,
                       3,
                       Event::Skip,
                       {{3, 3}, {4, 1}},
                       4,
                       4,
                       "MapsLevel"},
        TransitionCase{
            "SkipOfAHintedLevel", {{3, 2}}, 3, 3, Event::Skip, {{3, 4}, {4, 1}}, 4, 4, "MapsLevel"},
        TransitionCase{"SkipOfAWonLevelStaysWon",
                       {{3, 5}, {4, 1}},
                       3,
                       4,
                       Event::Skip,
                       {{3, 5}, {4, 1}},
                       4,
                       4,
                       "MapsLevel"},
        TransitionCase{"SkipOfASkippedLevel",
                       {{3, 3}, {4, 1}},
                       3,
                       4,
                       Event::Skip,
                       {{3, 3}, {4, 1}},
                       4,
                       4,
                       "MapsLevel"},
        TransitionCase{"SkipOfLevel45StoresLevel46",
                       {{45, 1}},
                       45,
                       45,
                       Event::Skip,
                       {{45, 3}, {46, 1}},
                       46,
                       46,
                       "MapsLevel"},
        TransitionCase{"HintOnAPlayableLevel", {{3, 1}}, 3, 3, Event::Hint, {{3, 2}}, 3, 3, ""},
        TransitionCase{"HintOnADefaultLevel1", {}, 1, 1, Event::Hint, {{1, 2}}, 1, 1, ""},
        TransitionCase{"HintOnALockedLevel", {}, 3, 1, Event::Hint, {{3, 2}}, 3, 1, ""},
        TransitionCase{"HintOnAHintedLevel", {{3, 2}}, 3, 3, Event::Hint, {{3, 2}}, 3, 3, ""},
        TransitionCase{"HintOnASkippedLevel", {{3, 3}}, 3, 3, Event::Hint, {{3, 4}}, 3, 3, ""},
        TransitionCase{
            "HintOnASkippedAndHintedLevel", {{3, 4}}, 3, 3, Event::Hint, {{3, 4}}, 3, 3, ""},
        TransitionCase{"HintOnAWonLevel", {{3, 5}}, 3, 3, Event::Hint, {{3, 5}}, 3, 3, ""}),
    [](const testing::TestParamInfo<TransitionCase>& i) { return i.param.name; });

TEST(ProgressStore, AStatusNotAboveTheStoredOneWritesAndSavesNothing) {
    DataDir dir;
    dir.write(DataDir::kPrefs, R"({"muh3": 5, "muh4": 2})");
    // The raw text is kept, not the parsed values, so even a rewrite that changed only the layout
    // would be noticed.
    std::string before = dir.read(DataDir::kPrefs);
    Driver d(inFolder(dir));
    // Level 1 has no key but reads 1, so neither 1 nor 0 raises it. Level 2 reads 0, level 3
    // already holds the top value 5, and level 4 holds 2, which is above 1.
    const std::vector<std::pair<int, int>> calls = {{1, 1}, {1, 0}, {2, 0}, {3, 4}, {3, 5}, {4, 1}};
    for (auto [level, status] : calls) ControlData::setLevelStatus(level, status);
    // Levels 1 and 2 must not gain keys from calls that merely repeat or undercut their defaults.
    EXPECT_EQ(d.prefs().keys(), (std::vector<std::string>{levelKey(3), levelKey(4)}));
    EXPECT_EQ(dir.read(DataDir::kPrefs), before);
    // From 2 to 3 is a raise. The file is read with no frame run in between, so the save has to
    // happen inside the call.
    ControlData::setLevelStatus(4, 3);
    EXPECT_EQ(dir.readJson(DataDir::kPrefs).value(levelKey(4), 0), 3) << "a raise is saved at once";
}

struct SceneCase {
    int level;
    const char* scene;
    int levelAfter;
};

class LevelScreens : public testing::TestWithParam<SceneCase> {};

// sendLevel also writes the clamped number back: starting from 46 or 63, mLevel ends as 45.
TEST_P(LevelScreens, SendLevelOpensTheTableSceneClampedTo45) {
    Driver d(quiet());
    ControlData::mLevel = GetParam().level;
    ControlData::sendLevel();
    EXPECT_EQ(d.engine().pendingScene(), GetParam().scene);
    EXPECT_EQ(ControlData::mLevel, GetParam().levelAfter);
}

// Levels 15 and 17 surround the special entry for 16, and 45 and 46 lie on either side of the
// clamp.
INSTANTIATE_TEST_SUITE_P(
    ProgressStore, LevelScreens,
    testing::Values(SceneCase{1, "GamesScene9", 1}, SceneCase{2, "GamesScene23", 2},
                    SceneCase{3, "GamesScene10", 3}, SceneCase{15, "GamesScene22", 15},
                    SceneCase{16, "GamesScene2", 16}, SceneCase{17, "GamesScene24", 17},
                    SceneCase{45, "GamesScene52", 45}, SceneCase{46, "GamesScene52", 45},
                    SceneCase{63, "GamesScene52", 45}));

TEST(ProgressStore, TheLevelTableIsLevelPlusSevenBesideItsThreeSpecialEntries) {
    const std::map<int, int> special = {{1, 9}, {2, 23}, {16, 2}};
    // The table is longer than the 45 levels that sendLevel opens. Checking its size first keeps
    // the indexing below within bounds.
    ASSERT_EQ(ControlData::arrLevelScene.size(), 63u);
    for (int l = 1; l <= 63; ++l) {
        // Level 3 gives scene 10 and level 45 gives scene 52, while levels 1, 2 and 16 take their
        // scene from the map.
        int want = special.count(l) ? special.at(l) : l + 7;
        EXPECT_EQ(ControlData::arrLevelScene[size_t(l - 1)], want) << "level " << l;
    }
}

struct MaxCase {
    const char* name;
    Statuses stored;
    // The value in mLevelMax before the load matters, because it stays when no level qualifies.
    int before, expected;
};

class HighestLevel : public testing::TestWithParam<MaxCase> {};

// Gaps do not stop the search: with only level 10 stored, the result is 10. With level 1 stored as
// 0 nothing is above locked, so the earlier 7 remains.
TEST_P(HighestLevel, IsTheLastLevelAboveLockAmongTheFirst45) {
    Driver d(quiet());
    storeStatuses(d, GetParam().stored);
    ControlData::mLevelMax = GetParam().before;
    ControlData::loadLevelMax();
    EXPECT_EQ(ControlData::mLevelMax, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ProgressStore, HighestLevel,
                         testing::Values(MaxCase{"FreshInstall", {}, 1, 1},
                                         MaxCase{"Frontier", {{1, 5}, {2, 3}, {3, 1}}, 1, 3},
                                         MaxCase{"GapBelow", {{10, 1}}, 1, 10},
                                         MaxCase{"Level46IsNotRead", {{45, 3}, {46, 1}}, 1, 45},
                                         MaxCase{"NothingQualifiesKeepsTheValue", {{1, 0}}, 7, 7}),
                         [](const testing::TestParamInfo<MaxCase>& i) { return i.param.name; });

TEST(ProgressStore, CountersAudioAndRateRoundTripThroughTheirKeys) {
    DataDir dir;
    {
        Driver d(inFolder(dir));
        // Negative counts are stored and read back unchanged, with no clamping to 0.
        ControlData::mHintAmount = -3;
        // This also raises the current level from its default 1 to hinted, which is why the saved
        // file holds muh1 as 2.
        ControlData::setHintAmount();
        ControlData::mSkipAmount = 12;
        ControlData::setSkipAmount();
        ControlAudio::inMusic = 0;
        // The sound setting is kept as a plain number, so 7 comes back as 7 and not as 1.
        ControlAudio::inSound = 7;
        ControlData::setAudio();
        ControlData::SetRate();
    }
    nlohmann::json saved = dir.readJson(DataDir::kPrefs);
    EXPECT_EQ(saved, nlohmann::json::parse(
                         R"({"mua": -3, "mus": 12, "mud": 0, "muf": 7, "muk": 1, "muh1": 2})"));
    // A second Driver on the same folder takes the place of a restart, so the loads below work
    // from the file the first one left.
    Driver d(inFolder(dir));
    ControlData::getHintAmount();
    ControlData::getSkipAmount();
    ControlData::loadAudio();
    EXPECT_EQ(ControlData::mHintAmount, -3);
    EXPECT_EQ(ControlData::mSkipAmount, 12);
    EXPECT_EQ(ControlAudio::inMusic, 0);
    EXPECT_EQ(ControlAudio::inSound, 7);
    EXPECT_EQ(ControlData::GetRate(), 1);
}

}  // namespace
