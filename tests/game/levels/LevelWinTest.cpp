/*
 * Wins each listed level by tapping its own buttons and checks that the win comes exactly on the
 * last tap. The solution function of a case runs once LevelRun has opened the level, so it works
 * from the live puzzle, and the test then plays the returned names in order. After the win it
 * checks the stored status, the next level and the win panel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/ControlData.h"
#include "game/levels/sequences/GS44.h"
#include "game/levels/sequences/Object31.h"
#include "game/levels/sequences/Object35.h"
#include "game/levels/sequences/Object40.h"
#include "game/levels/sequences/Scene52.h"
#include "support/LampBoard.h"

namespace {

// Each level is won from its own screen by taps on its buttons. The solution is read from
// what the screen holds: its answer list, its buttons, or the board its images show.
struct WinCase {
    const char* name;
    int level;
    std::function<std::vector<std::string>(LevelRun&)> solution;
    // Handed to LevelRun when the level opens. Cases that give no seed use 1, while CrossLamps is
    // played with both 3 and 2024.
    uint64_t seed = 1;
};

void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name;
}

// Keeps the order of the ids, since they are tapped in that order: 2 and 0 with the prefix
// btnButton give btnButton2, then btnButton0.
std::vector<std::string> named(const std::string& prefix, const std::vector<int>& ids) {
    std::vector<std::string> names;
    for (int id : ids) names.push_back(prefix + std::to_string(id));
    return names;
}

// The board has to be read before the first tap, because the list of presses is worked out once
// for the lamps as they stand then.
std::vector<std::string> lampsToPress(LevelRun& run, int scene, Board (*pattern)(int)) {
    std::vector<std::string> names;
    for (int t : solve(readBoard(run, scene), pattern)) names.push_back(cellName(t));
    return names;
}

class LevelWin : public ::testing::TestWithParam<WinCase> {};

TEST_P(LevelWin, IsWonByItsOwnButtonsAndOnlyByTheLastPress) {
    const WinCase& c = GetParam();
    LevelRun run(c.level, c.seed);
    std::vector<std::string> taps = c.solution(run);
    // Without taps the loop would not run, and the checks before each press would be skipped.
    ASSERT_FALSE(taps.empty());
    for (size_t i = 0; i < taps.size(); ++i) {
        // Asked before each tap, so a win that comes too early fails here with the tap that
        // followed it. Only the last tap is left to bring the win.
        ASSERT_FALSE(run.won()) << "won before tap " << i << " (" << taps[i] << ")";
        run.tap(taps[i]);
    }
    EXPECT_TRUE(run.won());
    EXPECT_EQ(ControlData::getLevelStatus(c.level), 5);
    // Level 45 is the last one, and winning it unlocks no further level.
    if (c.level < 45) {
        EXPECT_EQ(ControlData::getLevelStatus(c.level + 1), 1);
    }
    // The win is recorded at once, but the panel is looked for only after 2.6 seconds of game
    // time.
    run.d.seconds(2.6);
    eng::GameObject* panel = run.d.find("mPanelWin");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelWin,
    ::testing::Values(
        WinCase{"Compass", 24,
                [](LevelRun& r) {
                    // This puzzle is solved by pressing its buttons in the order of their array,
                    // so the names come from the objects themselves and not from an answer list.
                    std::vector<std::string> names;
                    for (eng::Image* img : r.puzzle<Object31>("Object31").arrButton)
                        names.push_back(img->object().name());
                    return names;
                }},
        WinCase{"PressColours", 28,
                [](LevelRun& r) {
                    return named("btnButton", r.puzzle<Object35>("Object35").arrAnswer);
                }},
        WinCase{"SymbolRow", 33,
                [](LevelRun& r) {
                    return named("btnButton", r.puzzle<Object40>("Object40").arrAnswer);
                }},
        WinCase{"PlusLamps", 35, [](LevelRun& r) { return lampsToPress(r, 42, plusOf); }},
        WinCase{"CrossLamps", 36, [](LevelRun& r) { return lampsToPress(r, 43, crossOf); }, 3},
        WinCase{"CrossLampsOtherSeed", 36, [](LevelRun& r) { return lampsToPress(r, 43, crossOf); },
                2024},
        WinCase{"ProPaints", 37,
                [](LevelRun& r) { return named("btnButton", r.puzzle<GS44>("GS44").arrAnswer); }},
        WinCase{"Products", 45,
                [](LevelRun& r) {
                    return named("btnInButton", r.puzzle<Scene52>("Scene52").arrAnswer);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
