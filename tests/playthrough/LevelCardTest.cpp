#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "playthrough/Playthrough.h"
#include "support/Driver.h"

namespace {

// Levels whose screen still shows the "This level is being built" card.
std::vector<int> cardedLevels() {
    DriverOptions o;
    o.loadSounds = false;
    Driver d(o);
    std::vector<int> carded;
    for (int level = 1; level <= ControlGames::LEVEL_MAX; ++level) {
        std::string scene = ControlData::sceneOfLevel(level);
        EXPECT_TRUE(d.open(scene)) << scene << ": " << d.loadErrorText();
        if (d.find("levelCard")) carded.push_back(level);
    }
    return carded;
}

std::vector<int> unsolvedLevels() {
    std::vector<int> out;
    for (int level = 1; level <= ControlGames::LEVEL_MAX; ++level)
        if (!playthrough::Playthrough::isPlayable(level, QZ_SOURCE_ASSETS)) out.push_back(level);
    return out;
}

std::string listed(const std::vector<int>& levels) {
    std::string s;
    for (int l : levels) s += (s.empty() ? "" : ", ") + std::to_string(l);
    return s.empty() ? "none" : s;
}

TEST(LevelCards, AScreenShowsTheCardExactlyWhenItsLevelHasNoSolution) {
    std::vector<int> carded = cardedLevels(), unsolved = unsolvedLevels();
    EXPECT_EQ(carded, unsolved) << "carded: " << listed(carded)
                                << "\nwithout a solution: " << listed(unsolved);
}

// The last word on the wave: no level may still be a card. Until the last puzzle is built it
// names the levels still missing and is reported as skipped, never as passed.
TEST(LevelCards, NoLevelIsLeftShowingTheCard) {
    std::vector<int> carded = cardedLevels();
    if (!carded.empty() && carded == unsolvedLevels())
        GTEST_SKIP() << carded.size() << " levels are still being built: " << listed(carded);
    EXPECT_TRUE(carded.empty()) << "still carded: " << listed(carded);
}

}  // namespace
