/*
 * Plays levels through to their win by tapping named buttons, then checks the stored progress and
 * the win panel. Each case gives a level, a seed and a function that lists the taps; the function
 * runs once the level is up, because the lamp cases work out their taps from the board on the
 * screen. The other cases return a fixed order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/ControlData.h"
#include "support/LampBoard.h"

namespace {

// Each level is won from its own screen by taps on its buttons. The solution is what a player
// works out from the clue (never the checker's own answer), or the board its images show.
struct WinCase {
    const char* name;
    int level;
    std::function<std::vector<std::string>(LevelRun&)> solution;
    uint64_t seed = 1;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> named(const std::string& prefix, const std::vector<int>& ids) {
    std::vector<std::string> names;
    for (int id : ids) names.push_back(prefix + std::to_string(id));
    return names;
}

// The board is read once, so the list holds for the board as it stands at the call, before the
// first tap.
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
    // With no taps the loop below would check nothing.
    ASSERT_FALSE(taps.empty());
    for (size_t i = 0; i < taps.size(); ++i) {
        // Checked ahead of each tap: with four taps, the level must be unwon after 0, 1, 2 and 3
        // of them, and won after the fourth.
        ASSERT_FALSE(run.won()) << "won before tap " << i << " (" << taps[i] << ")";
        run.tap(taps[i]);
    }
    EXPECT_TRUE(run.won());
    EXPECT_EQ(ControlData::getLevelStatus(c.level), 5);
    // Winning level 24 must set level 25 to 1; the case for level 45 skips this check.
    if (c.level < 45) {
        EXPECT_EQ(ControlData::getLevelStatus(c.level + 1), 1);
    }
    // The panel follows the win after a delay, so time has to run before it is looked for.
    run.d.seconds(2.6);
    eng::GameObject* panel = run.d.find("mPanelWin");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelWin,
    ::testing::Values(
        WinCase{"Compass", 24,
                [](LevelRun&) {
                    return named("btnButton", {0, 1, 2, 3});
                }},
        WinCase{"PressColours", 28,
                [](LevelRun&) {
                    return named("btnButton", {3, 1, 0, 4, 2});
                }},
        WinCase{"SymbolRow", 33,
                [](LevelRun&) {
                    return named("btnButton", {2, 0, 5, 1, 3, 0});
                }},
        WinCase{"PlusLamps", 35, [](LevelRun& r) { return lampsToPress(r, 42, plusOf); }},
        WinCase{"CrossLamps", 36, [](LevelRun& r) { return lampsToPress(r, 43, crossOf); }, 3},
        WinCase{"CrossLampsOtherSeed", 36, [](LevelRun& r) { return lampsToPress(r, 43, crossOf); },
                2024},
        WinCase{"ProPaints", 37,
                [](LevelRun&) {
                    return named("btnButton", {5, 0, 1});
                }},
        WinCase{"Products", 45,
                [](LevelRun&) {
                    return named("btnInButton", {1, 2, 1, 0, 2, 1, 4, 8});
                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
