/*
 * Plays level 44 through taps and checks that it is won only while row 0 is shown and the switch
 * is on, whichever comes last. A table of tap sequences covers winning and non-winning orders. The
 * other tests cover the blank start, the painting of a chosen row, and the handlers outside play.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/core/ControlGames.h"
#include "game/levels/letters/Scene51.h"
#include "support/LevelRun.h"

namespace {

// A step is a candidate id, or kSwitch for the power switch.
constexpr int kSwitch = -1;

struct Steps {
    const char* name;
    std::vector<int> steps;
    int winsAt;  // index of the winning step, -1 for none
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
// of the raw bytes of the struct.
void PrintTo(const Steps& c, std::ostream* os) {
    *os << c.name;
}

class ColourRows : public ::testing::TestWithParam<Steps> {};

TEST_P(ColourRows, WinOnlyWithRowZeroShownAndTheSwitchOn) {
    const Steps& c = GetParam();
    LevelRun run(44);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        // Checked before each tap, so an early win fails at its own step. It also means that
        // winsAt must be the last index of a sequence: a step after the win would fail here.
        EXPECT_FALSE(run.won()) << "won before step " << i;
        run.tap(c.steps[i] == kSwitch ? "btnCanWin" : "btnAnswer" + std::to_string(c.steps[i]));
        if (int(i) == c.winsAt) {
            EXPECT_TRUE(run.won()) << "step " << i;
        }
    }
    EXPECT_EQ(run.won(), c.winsAt >= 0);
    // The puzzle itself is silent; a win brings only the pass sound.
    EXPECT_EQ(run.newSounds(),
              c.winsAt >= 0 ? std::vector<std::string>{"pass"} : std::vector<std::string>{});
}

// In the longest order the switch goes on, row 1 is shown, the switch goes off, row 0 is shown and
// the switch goes on again, so both conditions first hold at index 4.
INSTANTIATE_TEST_SUITE_P(
    Orders, ColourRows,
    ::testing::Values(
        Steps{"RowThenSwitch", {0, kSwitch}, 1}, Steps{"SwitchThenRow", {kSwitch, 0}, 1},
        Steps{"SwitchedOffBeforeTheRowThenOnAgain", {kSwitch, 1, kSwitch, 0, kSwitch}, 4},
        Steps{"RowZeroAloneDoesNotWin", {0}, -1},
        Steps{"AWrongRowWithTheSwitchOn", {kSwitch, 2, 3, 1}, -1},
        Steps{"SwitchingOffNeverWins", {0, 1, kSwitch, kSwitch}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColourRows, StartBlankAndOffAndShowTheChosenRowOnceOpaque) {
    LevelRun run(44);
    auto& puzzle = run.puzzle<Scene51>("Scene51");
    auto* answer = run.d.get<eng::Image>("imgAnswer");
    EXPECT_EQ(answer->color.a, 0) << "the display starts blank";
    EXPECT_EQ(run.sprite("btnCanWin"), "Lv1/51_off");
    EXPECT_FALSE(puzzle.switchedOn());
    EXPECT_EQ(puzzle.chosen(), -1);

    run.tap("btnAnswer1");
    // A marker colour that no row uses: if the second tap painted the row again, the marker would
    // be overwritten.
    answer->color = {1, 2, 3, 4};
    run.tap("btnAnswer1");  // the same row again does nothing
    EXPECT_EQ(answer->color, (eng::Color{1, 2, 3, 4}));
    EXPECT_EQ(answer->sprite, puzzle.arrSprite[1]);
    run.tap("btnAnswer3");
    EXPECT_EQ(answer->color, (eng::Color{255, 255, 255, 255}));
    EXPECT_EQ(answer->sprite, puzzle.arrSprite[3]);
    run.tap("btnCanWin");
    EXPECT_EQ(run.sprite("btnCanWin"), "Lv1/51_on");
    EXPECT_TRUE(run.newSounds().empty());
}

TEST(ColourRows, PauseAndTheWonStateIgnoreRowsAndSwitch) {
    LevelRun run(44);
    auto& puzzle = run.puzzle<Scene51>("Scene51");
    for (int status : {ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN}) {
        ControlGames::inStatus = status;
        // The handlers are called directly, so their own status check is tested whatever the
        // screen does with a tap.
        puzzle.btnAnswer(0);
        puzzle.btnCanWin();
        EXPECT_EQ(puzzle.chosen(), -1) << status;
        EXPECT_FALSE(puzzle.switchedOn()) << status;
        EXPECT_EQ(run.sprite("btnCanWin"), "Lv1/51_off");
    }
    EXPECT_TRUE(run.newSounds().empty());
}

}  // namespace
