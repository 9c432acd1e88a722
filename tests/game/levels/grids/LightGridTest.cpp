/*
 * Tests two 4 by 4 lamp boards that are won when all the lamps are lit. On one a press turns over
 * the lamp and its direct neighbours, from a fixed start; on the other it turns over the whole row
 * and column, from a start scrambled by four logged presses. Boards are held as bit masks, one bit
 * a lamp, so XOR of the boards before and after a press gives exactly the lamps it changed. The
 * last suite checks on both that presses do nothing in a pause or after the win.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/core/ControlData.h"
#include "support/LampBoard.h"

namespace {

constexpr int kPlusLevel = 35, kPlusScene = 42;
constexpr int kCrossLevel = 36, kCrossScene = 43;
// A seed whose first four scramble presses come in two equal pairs and cancel out.
constexpr uint64_t kSelfCancellingSeed = 35;

// Bit t stands for the lamp with tag t, so bits({3, 9}) is 8 + 512 = 520.
Board bits(std::initializer_list<int> tags) {
    Board b = 0;
    for (int t : tags) b |= Board(1u << t);
    return b;
}

// Keeps the presses in the order they were logged, which the redraw test needs to tell the first
// scramble from the last.
std::vector<std::string> scrambleLog(const Driver& d) {
    std::vector<std::string> lines;
    for (auto& l : d.logs())
        if (l.rfind(" Point ", 0) == 0) lines.push_back(l);
    return lines;
}

TEST(PlusBoard, StartsWithTagsThreeAndNineLit) {
    LevelRun run(kPlusLevel);
    EXPECT_EQ(readBoard(run, kPlusScene), bits({3, 9}));
}

struct PressCase {
    const char* name;
    int tag;
    // In rising order, to match the list that tagsOf gives.
    std::vector<int> turned;
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class PlusPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(PlusPress, TurnsOverThePressedLampAndItsNeighboursOnly) {
    LevelRun run(kPlusLevel);
    Board before = readBoard(run, kPlusScene);
    run.tap(cellName(GetParam().tag));
    // Comparing the whole difference also catches lamps that should have stayed as they were.
    EXPECT_EQ(tagsOf(before ^ readBoard(run, kPlusScene)), GetParam().turned);
    EXPECT_EQ(run.newSounds(), std::vector<std::string>{"button"});
}

// Tags run along the rows, four to a row. Tags 7 and 8 follow each other but lie at opposite ends
// of different rows, so neither may turn the other over.
INSTANTIATE_TEST_SUITE_P(
    Cells, PlusPress,
    ::testing::Values(PressCase{"TopLeftCorner", 0, {0, 1, 4}},
                      PressCase{"BottomRightCorner", 15, {11, 14, 15}},
                      PressCase{"TopEdge", 2, {1, 2, 3, 6}},
                      PressCase{"RightEdgeDoesNotWrapToTheNextRow", 7, {3, 6, 7, 11}},
                      PressCase{"LeftEdgeDoesNotWrapToThePreviousRow", 8, {4, 8, 9, 12}},
                      PressCase{"Inner", 5, {1, 4, 5, 6, 9}},
                      PressCase{"InnerOnALitLamp", 9, {5, 8, 9, 10, 13}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WinCase {
    const char* name;
    std::vector<int> presses;
};

void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name;
}

class PlusWin : public ::testing::TestWithParam<WinCase> {};

TEST_P(PlusWin, TheFourCornerlessPressesWinOnlyOnTheLast) {
    LevelRun run(kPlusLevel);
    const auto& presses = GetParam().presses;
    for (size_t i = 0; i < presses.size(); ++i) {
        // Checked before each press, so a win that comes early is reported with the press it
        // preceded.
        EXPECT_FALSE(run.won()) << "won before press " << i;
        run.tap(cellName(presses[i]));
    }
    EXPECT_TRUE(run.won());
    EXPECT_EQ(readBoard(run, kPlusScene), kAllOn);
    auto sounds = run.newSounds();
    ASSERT_FALSE(sounds.empty());
    // The button sound of the last press may come before it, so only the end of the list is looked
    // at.
    EXPECT_EQ(sounds.back(), "pass");
    EXPECT_EQ(ControlData::getLevelStatus(kPlusLevel), 5);
}

// The start has 3 and 9 lit. Press 0 turns over 0, 1, 4; press 6 turns over 2, 5, 6, 7, 10; press
// 12 turns over 8, 12, 13; press 15 turns over 11, 14, 15. That is each of the 14 dark lamps once
// and neither lit one, so the order does not matter.
INSTANTIATE_TEST_SUITE_P(Orders, PlusWin,
                         ::testing::Values(WinCase{"InTagOrder", {0, 6, 12, 15}},
                                           WinCase{"Reversed", {15, 12, 6, 0}},
                                           WinCase{"Mixed", {6, 15, 0, 12}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlusBoard, PressingALampTwiceLeavesTheBoardAsItWas) {
    LevelRun run(kPlusLevel);
    Board start = readBoard(run, kPlusScene);
    for (int tag : {5, 12, 3}) {
        run.tap(cellName(tag));
        run.tap(cellName(tag));
        EXPECT_EQ(readBoard(run, kPlusScene), start) << "after tag " << tag << " twice";
    }
}

// The board the four logged presses starting at `from` make of an all-on board.
Board scrambled(const std::vector<std::string>& lines, size_t from) {
    // The scramble starts from the solved board, so pressing the same cells on an all-on mask must
    // give the board on show.
    Board b = kAllOn;
    // The second bound keeps a short log from being read past its end.
    for (size_t i = from; i < from + 4 && i < lines.size(); ++i) {
        const std::string& l = lines[i];
        EXPECT_EQ(l.size(), 9u) << l;
        // The prefix takes 7 characters, then come one digit for x and one for y: " Point 21" is
        // column 2, row 1, which is tag 6.
        int x = l[7] - '0', y = l[8] - '0';
        EXPECT_TRUE(x >= 0 && x < 4 && y >= 0 && y < 4) << l;
        b ^= crossOf(x + 4 * y);
    }
    return b;
}

TEST(CrossBoard, ShowsTheScrambleItLogs) {
    LevelRun run(kCrossLevel, 7);
    auto lines = scrambleLog(run.d);
    // Seed 7 needs a single scramble; one that had to be drawn again would log more lines.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(readBoard(run, kCrossScene), scrambled(lines, 0));
    EXPECT_EQ(run.status(), 1);
}

class CrossPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(CrossPress, TurnsOverTheWholeRowAndColumnOnce) {
    LevelRun run(kCrossLevel);
    Board before = readBoard(run, kCrossScene);
    run.tap(cellName(GetParam().tag));
    EXPECT_EQ(tagsOf(before ^ readBoard(run, kCrossScene)), GetParam().turned);
    EXPECT_EQ(run.newSounds(), std::vector<std::string>{"button"});
}

// A cross has 4 + 4 - 1 = 7 cells. The pressed lamp lies in both its row and its column but must
// turn over once, not twice, or it would look unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cells, CrossPress,
    ::testing::Values(PressCase{"TopLeftCorner", 0, {0, 1, 2, 3, 4, 8, 12}},
                      PressCase{"Inner", 6, {2, 4, 5, 6, 7, 10, 14}},
                      PressCase{"BottomRightCorner", 15, {3, 7, 11, 12, 13, 14, 15}}),
    [](const auto& info) { return std::string(info.param.name); });

// It works by parity. The chosen lamp is turned over by all seven presses, an odd number. Another
// lamp in its row or column is turned over by four, and a lamp elsewhere by two, so those end as
// they began. This is what makes any start on this board solvable.
TEST(CrossBoard, PressingTheSevenCellsOfALampsCrossTurnsOverThatLampAlone) {
    for (int lamp : {9, 0}) {
        LevelRun run(kCrossLevel);
        Board before = readBoard(run, kCrossScene);
        for (int t : tagsOf(crossOf(lamp))) run.tap(cellName(t));
        EXPECT_EQ(tagsOf(before ^ readBoard(run, kCrossScene)), std::vector<int>{lamp});
        EXPECT_FALSE(run.won());
    }
}

TEST(CrossBoard, AScrambleThatCancelsItselfIsDrawnAgainWithFourNewPresses) {
    LevelRun run(kCrossLevel, kSelfCancellingSeed);
    auto lines = scrambleLog(run.d);
    ASSERT_EQ(lines.size() % 4, 0u);
    ASSERT_GE(lines.size(), 8u) << "the seed no longer cancels its first scramble";
    // The first four presses undo each other and would leave the board solved before the player
    // has touched it.
    EXPECT_EQ(scrambled(lines, 0), kAllOn);
    Board start = readBoard(run, kCrossScene);
    EXPECT_NE(start, kAllOn);
    // Only the last four presses show on the board, so the redraw starts again from all-on.
    EXPECT_EQ(start, scrambled(lines, lines.size() - 4));
    // Gives a win wrongly noticed from the discarded scramble time to appear in the status.
    run.d.frames(30);
    EXPECT_EQ(run.status(), 1);
    EXPECT_EQ(ControlData::getLevelStatus(kCrossLevel), 1);
}

// Tries many seeds, since only some of them draw presses that cancel out.
TEST(CrossBoard, NoStartIsSolved) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        LevelRun run(kCrossLevel, seed);
        EXPECT_NE(readBoard(run, kCrossScene), kAllOn) << "seed " << seed;
    }
}

struct GateCase {
    const char* name;
    int level, scene;
};

void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

class LampGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(LampGate, PressesWhilePausedOrAfterTheWinChangeNothingAndAreSilent) {
    const GateCase& c = GetParam();
    LevelRun run(c.level);
    Board start = readBoard(run, c.scene);
    run.holdInPause();
    run.tap(cellName(5));
    EXPECT_EQ(readBoard(run, c.scene), start);
    // Silence matters as well as the unchanged board: the press must be refused before it plays
    // its sound.
    EXPECT_TRUE(run.newSounds().empty());
    run.releasePause();

    // Each board needs its own press pattern to be solved, and the cross board's start depends on
    // its scramble, so the presses are worked out from the board as it was read.
    auto pattern = c.scene == kPlusScene ? plusOf : crossOf;
    for (int t : solve(start, pattern)) run.tap(cellName(t));
    ASSERT_TRUE(run.won());
    // Empties the list of the sounds made while solving, the winning one included.
    run.newSounds();
    for (int t : {0, 5, 10}) run.tap(cellName(t));
    EXPECT_EQ(readBoard(run, c.scene), kAllOn);
    EXPECT_TRUE(run.newSounds().empty());
}

INSTANTIATE_TEST_SUITE_P(Boards, LampGate,
                         ::testing::Values(GateCase{"Plus", kPlusLevel, kPlusScene},
                                           GateCase{"Cross", kCrossLevel, kCrossScene}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
