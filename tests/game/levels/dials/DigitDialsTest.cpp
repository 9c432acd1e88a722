/*
 * Plays two digit-dial puzzles, Object38 with three dials on level 31 and Object39 with six on
 * level 32, by tapping their buttons and reading back digits, labels, sounds and the win state.
 * The played tests open the level through LevelRun, take the puzzle object from it and read
 * arrValue, the digits it holds. The safe's rules are also checked without a screen, by running
 * keepsTheRules over every six-digit number. The game status is a static of ControlGames that open
 * levels share, so the pause test sets it only after both screens are up.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/core/ControlGames.h"
#include "game/levels/dials/Object38.h"
#include "game/levels/dials/Object39.h"
#include "support/LevelRun.h"

namespace {

using Sounds = std::vector<std::string>;

std::string text(LevelRun& run, const std::string& label) {
    return run.d.get<eng::Label>(label)->text;
}

// ---- the padlock: three dials, each shown on a wheel and in the code window ----

class PadlockDial : public ::testing::TestWithParam<int> {};

TEST_P(PadlockDial, NineGoesRoundToZeroOnEveryLabelOfItsDialAlone) {
    const int dial = GetParam();
    LevelRun run(31);
    auto& lock = run.puzzle<Object38>("Object38");
    lock.arrAnswer = {9, 9, 9};  // so that no press on the way wins
    const std::string button = "btnID" + std::to_string(dial);
    const std::vector<std::vector<eng::Ref<eng::Label>>> labels{lock.arrText0, lock.arrText1,
                                                                lock.arrText2};
    // Nine presses lead from 0 to 9 and the tenth has to wrap to 0, not go on to 10. The count
    // fits only because the dial starts at 0.
    for (int i = 0; i < 9; ++i) run.tap(button);
    for (auto& label : labels[size_t(dial)]) EXPECT_EQ(label->text, "9") << label->object().name();
    run.tap(button);
    EXPECT_EQ(lock.arrValue[size_t(dial)], 0);
    for (int other = 0; other < Object38::kDials; ++other) {
        // Without this size check a dial with an empty label list would pass the loop below
        // unseen.
        ASSERT_GE(labels[size_t(other)].size(), 2u) << "each dial shows its digit twice";
        for (auto& label : labels[size_t(other)])
            EXPECT_EQ(label->text, "0") << label->object().name();
    }
    EXPECT_EQ(run.newSounds(), Sounds(10, "button"));
    EXPECT_FALSE(run.won());
}

INSTANTIATE_TEST_SUITE_P(Dials, PadlockDial, ::testing::Values(0, 1, 2));

TEST(Padlock, OpensOnThePressThatCompletesTheCountedCode) {
    LevelRun run(31);
    auto& lock = run.puzzle<Object38>("Object38");
    const std::vector<int> code = {4, 2, 5};  // the apples, pears and lemons on the shelf
    ASSERT_NE(lock.arrValue, code) << "the lock would start open";
    run.d.seconds(0.5);
    EXPECT_FALSE(run.won());
    int presses = 0, total = 0;
    // Adding 10 keeps the difference from going negative, as a dial only turns upwards. From 7 to
    // 4 it gives (4 - 7 + 10) % 10 = 7 presses: 8, 9, 0, 1, 2, 3, 4.
    for (int dial = 0; dial < 3; ++dial)
        total += (code[size_t(dial)] - lock.arrValue[size_t(dial)] + 10) % 10;
    for (int dial = 0; dial < 3; ++dial) {
        // A dial comes round to every digit within ten presses.
        for (int turn = 0; turn < 10 && lock.arrValue[size_t(dial)] != code[size_t(dial)]; ++turn) {
            EXPECT_FALSE(run.won()) << "after " << presses << " presses";
            run.tap("btnID" + std::to_string(dial));
            ++presses;
        }
        ASSERT_EQ(lock.arrValue[size_t(dial)], code[size_t(dial)]) << "dial " << dial;
    }
    EXPECT_EQ(presses, total);
    EXPECT_TRUE(run.won());
    // The round brackets make a list of total copies of "button". The winning press still clicks,
    // so "pass" comes after the last click and replaces none.
    Sounds expected(size_t(total), "button");
    expected.push_back("pass");
    EXPECT_EQ(run.newSounds(), expected);
}

// ---- the safe: six dials, five rules ----

struct Row {
    std::vector<int> digits;
    bool wins;
};

void PrintTo(const Row& r, std::ostream* os) {
    for (int d : r.digits) *os << d;
}

class SafeRow : public ::testing::TestWithParam<Row> {};

TEST_P(SafeRow, IsJudgedOnThePressThatCompletesIt) {
    const Row& row = GetParam();
    LevelRun run(32);
    auto& safe = run.puzzle<Object39>("Object39");
    for (int dial = 0; dial < Object39::kDials; ++dial) {
        for (int turn = 0; turn < 10 && safe.arrValue[size_t(dial)] != row.digits[size_t(dial)];
             ++turn) {
            ASSERT_FALSE(run.won()) << "won before dial " << dial << " was set";
            run.tap("btnButton" + std::to_string(dial));
        }
        ASSERT_EQ(safe.arrValue[size_t(dial)], row.digits[size_t(dial)]) << "dial " << dial;
    }
    EXPECT_EQ(run.won(), row.wins);
    Sounds heard = run.newSounds();
    // back() needs at least one sound, so a row must differ from the safe's start digits in at
    // least one dial.
    EXPECT_EQ(heard.back(), row.wins ? "pass" : "number");
    // For a winning row the bound stops one short and leaves out the closing "pass"; for a losing
    // row it covers the whole list.
    for (size_t i = 0; i + (row.wins ? 1 : 0) < heard.size(); ++i) EXPECT_EQ(heard[i], "number");
}

// The first four rows are the ones that the exhaustive test below finds. The others break a rule
// while staying close to them: 603196 differs from 603197 in the last digit alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, SafeRow,
    ::testing::Values(Row{{6, 0, 3, 1, 9, 7}, true}, Row{{5, 1, 2, 2, 9, 7}, true},
                      Row{{4, 2, 1, 3, 9, 7}, true}, Row{{3, 3, 0, 4, 9, 7}, true},
                      Row{{6, 0, 3, 1, 9, 6}, false}, Row{{6, 0, 3, 1, 8, 7}, false},
                      Row{{2, 4, 0, 4, 9, 7}, false}, Row{{3, 3, 1, 3, 9, 7}, false}));

TEST(Safe, ExactlyFourRowsKeepEveryRule) {
    std::vector<std::vector<int>> keep;
    std::vector<int> d(6);
    for (int n = 0; n < 1000000; ++n) {
        // Splits n into digits from the last place to the first, keeping leading zeros: 603197
        // becomes {6, 0, 3, 1, 9, 7} and 42 becomes {0, 0, 0, 0, 4, 2}.
        for (int i = 5, m = n; i >= 0; --i, m /= 10) d[size_t(i)] = m % 10;
        if (Object39::keepsTheRules(d)) keep.push_back(d);
    }
    // As n counts upwards the rows are found in ascending order, so the expected list has to be
    // sorted too.
    EXPECT_EQ(keep,
              (std::vector<std::vector<int>>{
                  {3, 3, 0, 4, 9, 7}, {4, 2, 1, 3, 9, 7}, {5, 1, 2, 2, 9, 7}, {6, 0, 3, 1, 9, 7}}));
}

TEST(Safe, APressRedrawsOnlyItsOwnDialAndStartTextsAreTheStartDigits) {
    LevelRun run(32);
    auto& safe = run.puzzle<Object39>("Object39");
    for (int i = 0; i < Object39::kDials; ++i)
        EXPECT_EQ(text(run, "arrText" + std::to_string(i)),
                  std::to_string(safe.arrValue[size_t(i)]));
    // A marker that no digit can produce: if a press redrew all the labels, it would be
    // overwritten.
    run.d.get<eng::Label>("arrText3")->setText("x");
    run.tap("btnButton0");
    run.tap("btnButton0");
    EXPECT_EQ(text(run, "arrText0"), std::to_string(safe.arrValue[0]));
    EXPECT_EQ(text(run, "arrText3"), "x");
}

// ---- both: presses outside play do nothing, silently ----

TEST(DigitDials, PauseAndTheWonStateIgnorePresses) {
    for (int status : {ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN}) {
        LevelRun lockRun(31);
        auto& lock = lockRun.puzzle<Object38>("Object38");
        LevelRun safeRun(32);
        auto& safe = safeRun.puzzle<Object39>("Object39");
        const std::vector<int> lockBefore = lock.arrValue, safeBefore = safe.arrValue;
        ControlGames::inStatus = status;
        // The handlers are called directly, so the silence has to come from their own look at the
        // status and not from a tap that never reached a button.
        lock.btnID0();
        lock.btnID2();
        safe.btnButton(1);
        EXPECT_EQ(lock.arrValue, lockBefore) << status;
        EXPECT_EQ(safe.arrValue, safeBefore) << status;
        EXPECT_TRUE(lockRun.newSounds().empty()) << status;
        EXPECT_TRUE(safeRun.newSounds().empty()) << status;
    }
}

}  // namespace
