/*
 * Taps the buttons of five sequence puzzles by name and checks the sprites, the sounds and the win
 * that follow. The first three judge each press and reset at once on a wrong one; the last two
 * collect a full entry, judge it on the last press, and show a wrong one for a pause before
 * clearing. newSounds() returns what was played since its previous call, so tests also call it
 * just to discard earlier sounds. The expected answers are written out here, so a changed answer
 * on a screen fails.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/levels/sequences/GS44.h"
#include "game/levels/sequences/Object35.h"
#include "game/levels/sequences/Object40.h"
#include "game/levels/sequences/Scene52.h"
#include "support/LevelRun.h"

namespace {

using Sounds = std::vector<std::string>;

std::string button(int id) {
    return "btnButton" + std::to_string(id);
}

// ---- the compass: ids 0 to 3 in their own order ----

struct CompassCase {
    const char* name;
    std::vector<int> presses;
    std::vector<bool> lit;  // buttons 0..3 afterwards
    bool won;
};

// GoogleTest finds this by name lookup and prints the case's name instead of its raw bytes.
void PrintTo(const CompassCase& c, std::ostream* os) {
    *os << c.name;
}

class CompassOrder : public ::testing::TestWithParam<CompassCase> {};

TEST_P(CompassOrder, LightsEachRightPressAndPutsAllOutOnAWrongOne) {
    const CompassCase& c = GetParam();
    LevelRun run(24);
    for (int id : c.presses) run.tap(button(id));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(run.sprite(button(i)), c.lit[size_t(i)] ? "Lv1/31_1" : "Lv1/31_0")
            << "button " << i;
    EXPECT_EQ(run.won(), c.won);
    // A wrong press sounds the same as a right one, so {0, 1, 2, 0} gives four "number"; only a
    // win adds "pass", after the last press.
    Sounds expected(c.presses.size(), "number");
    if (c.won) expected.push_back("pass");
    EXPECT_EQ(run.newSounds(), expected);
}

// In the last case the first 0 lights, the second is wrong and clears, and the third starts the
// run that 1, 2, 3 complete. If the wrong 0 counted as a new start, the third would be wrong and
// the run would not win.
INSTANTIATE_TEST_SUITE_P(
    Presses, CompassOrder,
    ::testing::Values(
        CompassCase{"InOrderWinsOnTheFourth", {0, 1, 2, 3}, {true, true, true, true}, true},
        CompassCase{"ThreeInOrderDoNotWin", {0, 1, 2}, {true, true, true, false}, false},
        CompassCase{"ALitButtonAgainPutsAllOut", {0, 1, 2, 0}, {false, false, false, false}, false},
        CompassCase{"SkippingOnePutsAllOut", {0, 1, 3}, {false, false, false, false}, false},
        CompassCase{"NotStartingAtTheFirst", {1, 2}, {false, false, false, false}, false},
        CompassCase{"AfterAMistakeTheCountStartsAgain",
                    {0, 0, 0, 1, 2, 3},
                    {true, true, true, true},
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the word PRESS: five colours compared press by press ----

// The buttons of the letters' colours, in the order of the word (from the clue, not the screen's
// answer list).
const std::vector<int> kPressColours = {3, 1, 0, 4, 2};
// The buttons of the symbols of the row, left to right.
const std::vector<int> kSymbolRow = {2, 0, 5, 1, 3, 0};

TEST(PressColours, ARepeatedFirstColourClearsOnTheSecondPressAndTheSequenceRestartsAtItsFirst) {
    LevelRun run(28);
    auto& puzzle = run.puzzle<Object35>("Object35");
    std::vector<int> answer = kPressColours;
    // The test rests on this: with equal first colours, the repeated press would be right.
    ASSERT_NE(answer[0], answer[1]);

    run.tap(button(answer[0]));
    EXPECT_EQ(run.sprite("arrImg0"), "Lv1/35_on");
    run.tap(button(answer[0]));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(run.sprite("arrImg" + std::to_string(i)), "Lv1/35_off");
    // The wrong press did not count as the start of a new attempt.
    run.tap(button(answer[1]));
    // Button 1 is the second colour. Had the repeated 3 been kept as a first press, this one would
    // have counted and the result would not be 0.
    EXPECT_EQ(puzzle.rightPresses(), 0);
    EXPECT_EQ(run.sprite("arrImg0"), "Lv1/35_off");

    for (size_t i = 0; i < 4; ++i) run.tap(button(answer[i]));
    EXPECT_EQ(run.sprite("arrImg3"), "Lv1/35_on");
    EXPECT_FALSE(run.won());
    run.tap(button(answer[4]));
    EXPECT_TRUE(run.won());
    // Three presses of the failed attempts and five of the winning one; right and wrong sound
    // alike.
    Sounds expected(8, "button");
    expected.push_back("pass");
    EXPECT_EQ(run.newSounds(), expected);
}

TEST(PressColours, AWrongFifthPressPutsOutAllFour) {
    LevelRun run(28);
    std::vector<int> answer = kPressColours;
    for (size_t i = 0; i < 4; ++i) run.tap(button(answer[i]));
    // Presses 4 where 2 is due, so the mistake comes at the last possible place.
    run.tap(button(answer[3]));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(run.sprite("arrImg" + std::to_string(i)), "Lv1/35_off");
    EXPECT_FALSE(run.won());
}

// ---- the symbol row: a wrong press redraws every symbol from the answer ----

class SymbolRowMistake : public ::testing::TestWithParam<int> {};

TEST_P(SymbolRowMistake, RedrawsTheWholeRowAlsoWhatWasNotReached) {
    LevelRun run(33);
    std::vector<int> answer = kSymbolRow;
    int rightFirst = GetParam();
    for (int i = 0; i < rightFirst; ++i) run.tap(button(answer[size_t(i)]));
    // Symbol 4 is not in the answer, so a position showing it can only be one already pressed,
    // never a restored symbol.
    for (int i = 0; i < rightFirst; ++i)
        EXPECT_EQ(run.sprite("arImg" + std::to_string(i)), "Lv1/40_4") << "position " << i;

    // Picks an id that differs from the one due: 0 after no or three right presses, where 2 and 1
    // are due, and 1 after five, where 0 is due.
    int wrong = answer[size_t(rightFirst)] == 0 ? 1 : 0;
    run.tap(button(wrong));
    for (size_t i = 0; i < answer.size(); ++i)
        EXPECT_EQ(run.sprite("arImg" + std::to_string(i)), "Lv1/40_" + std::to_string(answer[i]))
            << "position " << i;
    EXPECT_EQ(run.puzzle<Object40>("Object40").rightPresses(), 0);
    EXPECT_EQ(run.newSounds(), Sounds(size_t(rightFirst) + 1, "number"));
    EXPECT_FALSE(run.won());
}

INSTANTIATE_TEST_SUITE_P(AfterRightPresses, SymbolRowMistake, ::testing::Values(0, 3, 5));

// ---- entries judged when full ----

struct EntryCase {
    const char* name;
    int level;
    std::string key, indicator, on, off;
    // Seconds a full wrong entry stays shown before it clears.
    float pause;
    // Both calls take the run because the puzzle's class differs from level to level; the lambdas
    // hide that, so one test body serves both.
    std::function<std::vector<int>(LevelRun&)> answer;
    std::function<int(LevelRun&)> entered;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class FullEntryLevel : public ::testing::TestWithParam<EntryCase> {
protected:
    std::string indicator(int i) const { return GetParam().indicator + std::to_string(i); }
    std::string key(int id) const { return GetParam().key + std::to_string(id); }
    // The answer with its last id changed, so only the full entry can tell it is wrong.
    std::vector<int> wrongEntry(LevelRun& run) const {
        // {5, 0, 1} becomes {5, 0, 0}; a last id of 0 would become 1, so the result always differs
        // from the answer.
        std::vector<int> e = GetParam().answer(run);
        e.back() = e.back() == 0 ? 1 : 0;
        return e;
    }
    void enter(LevelRun& run, const std::vector<int>& ids) const {
        for (int id : ids) run.tap(key(id));
    }
    void expectIndicators(LevelRun& run, size_t n, const std::string& sprite) const {
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(run.sprite(indicator(int(i))), sprite) << i;
    }
};

TEST_P(FullEntryLevel, OnlyTheLastPressJudgesAndAWrongEntryPausesThenClears) {
    const EntryCase& c = GetParam();
    LevelRun run(c.level);
    std::vector<int> wrong = wrongEntry(run);
    size_t n = wrong.size();

    enter(run, {wrong.begin(), wrong.end() - 1});
    expectIndicators(run, n - 1, c.on);
    EXPECT_EQ(run.sprite(indicator(int(n - 1))), c.off);
    // Longer than either level's pause, so an entry judged too early would have cleared by now.
    run.d.seconds(2);
    EXPECT_EQ(c.entered(run), int(n - 1)) << "nothing is judged before the entry is full";

    run.tap(key(wrong.back()));
    EXPECT_FALSE(run.won());
    expectIndicators(run, n, c.on);
    EXPECT_EQ(run.newSounds(), Sounds(n, "number"));

    // Presses during the pause neither sound nor register.
    run.tap(key(c.answer(run)[0]));
    EXPECT_TRUE(run.newSounds().empty());
    EXPECT_EQ(c.entered(run), int(n));

    // Brackets the pause: with 0.8 the entry must still show after 0.7 s and be gone after 0.85 s.
    run.d.seconds(c.pause - 0.1);
    expectIndicators(run, n, c.on);
    run.d.seconds(0.15);
    expectIndicators(run, n, c.off);
    EXPECT_EQ(c.entered(run), 0);

    // The cleared puzzle takes a new entry from its start, and a right one wins on its last press
    // without a pause.
    enter(run, c.answer(run));
    EXPECT_TRUE(run.won());
    Sounds expected(n, "number");
    expected.push_back("pass");
    EXPECT_EQ(run.newSounds(), expected);
}

TEST_P(FullEntryLevel, WhileAHelpPanelHoldsThePauseItRunsAtTheSlowTimeAndPressesAreIgnored) {
    const EntryCase& c = GetParam();
    LevelRun run(c.level);
    std::vector<int> wrong = wrongEntry(run);
    enter(run, wrong);
    run.newSounds();

    run.holdInPause();
    // With a pause of 0.8 this is 8 s of frames but only 0.16 s of game time. At full speed the
    // entry would have cleared long before.
    run.d.seconds(c.pause * 10);  // a fifth of the pause at 0.02
    expectIndicators(run, wrong.size(), c.on);
    run.tap(key(c.answer(run)[0]));
    EXPECT_TRUE(run.newSounds().empty());
    run.releasePause();

    run.d.seconds(c.pause * 0.7);
    expectIndicators(run, wrong.size(), c.on);
    // Adds up to 0.2 + 0.7 + 0.2 = 1.1 pauses. Had the held time not counted at all, the sum would
    // be 0.9 and the entry would still show.
    run.d.seconds(c.pause * 0.2);
    expectIndicators(run, wrong.size(), c.off);
}

TEST_P(FullEntryLevel, PressesAfterTheWinAreSilentAndChangeNothing) {
    const EntryCase& c = GetParam();
    LevelRun run(c.level);
    std::vector<int> answer = c.answer(run);
    enter(run, answer);
    ASSERT_TRUE(run.won());
    run.newSounds();
    // Two presses that would begin a new entry if the puzzle still listened.
    enter(run, {answer[0], answer[1]});
    EXPECT_TRUE(run.newSounds().empty());
    expectIndicators(run, answer.size(), c.on);
}

// The eight digits hold 1 three times and 2 twice, so a repeated key must count as a press of its
// own.
INSTANTIATE_TEST_SUITE_P(
    Levels, FullEntryLevel,
    ::testing::Values(
        EntryCase{"ThreePaints", 37, "btnButton", "arrImagePass", "Lv1/44_on", "Lv1/44_off", 0.8f,
                  [](LevelRun&) {
                      return std::vector<int>{5, 0, 1};
                  },
                  [](LevelRun& r) { return r.puzzle<GS44>("GS44").entered(); }},
        EntryCase{"EightDigits", 45, "btnInButton", "arrImg", "Lv1/52_on", "Lv1/52_off", 0.6f,
                  [](LevelRun&) { return std::vector<int>{1, 2, 1, 0, 2, 1, 4, 8}; },
                  [](LevelRun& r) { return r.puzzle<Scene52>("Scene52").entered(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
