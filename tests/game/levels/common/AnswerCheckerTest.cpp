/*
 * Tests three kinds of code entry: digits shown as sprites, digits shown as text, and letters.
 * Each test opens a small screen with openBlock, often with its answer patched, then taps and
 * reads back sprites or labels, sounds and the shared game status. Each position starts at 0 or A,
 * moves one step per press and wraps around. The answer is compared only after a press, so an
 * answer equal to the starting state still needs a full cycle. Presses count only while
 * ControlGames::inStatus says the game is being played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/ObjectAnswer.h"
#include "game/levels/common/ObjectNumber.h"
#include "game/levels/common/ObjectTextAnswer.h"
#include "support/BlockScreen.h"

namespace {

// Reads the game status shared by the whole process, so it speaks for the screen opened last.
bool won() {
    return ControlGames::inStatus == ControlGames::GAMES_WIN;
}

// A missing image or sprite gives an empty path, so the comparison fails with a message instead of
// the test crashing on a null pointer.
std::string spriteOf(Driver& d, const std::string& object) {
    auto* img = d.get<eng::Image>(object);
    return img && img->sprite ? img->sprite->path : "";
}

// The marker text keeps a missing label apart from one that is present but empty.
std::string textOf(Driver& d, const std::string& object) {
    auto* l = d.get<eng::Label>(object);
    return l ? l->text : "<no label>";
}

// Sprite digits are touched directly. The text and letter screens instead have a button and a
// separate label for each position.
std::string digit(int i) {
    return "arrObjText" + std::to_string(i);
}
std::string button(int i) {
    return "btnProcess" + std::to_string(i);
}
std::string label(int i) {
    return "arrText" + std::to_string(i);
}

// The component has to be the one the screen carries: GamesAnswer for sprite digits, ObjectAnswer
// for text digits and ObjectTextAnswer for letters.
Patch answerOf(const std::string& component, std::vector<int> answer) {
    return {"answer", component, "arrAnswer", answer};
}

// ---- sprite digits -------------------------------------------------------------------------

struct DigitTouches {
    int touches;
    const char* sprite;
};

class SpriteDigitCycle : public ::testing::TestWithParam<DigitTouches> {};

TEST_P(SpriteDigitCycle, ShowsTheDigitSpriteOfItsCount) {
    Driver d(blockOptions());
    // Only one digit is touched here, so four nines cannot be reached and the game stays in play
    // for all 11 touches.
    ASSERT_TRUE(openBlock(d, "BlockSpriteDigits", {answerOf("GamesAnswer", {9, 9, 9, 9})}))
        << d.loadErrorText();
    for (int i = 0; i < GetParam().touches; ++i) ASSERT_TRUE(d.tapObject(digit(1)));
    EXPECT_EQ(spriteOf(d, digit(1)), GetParam().sprite);
    // The count wraps at ten: 10 touches show 0 again and 11 show 1.
    EXPECT_EQ(d.get<ObjectNumber>(digit(1))->shownDigit(), GetParam().touches % 10);
    EXPECT_EQ(spriteOf(d, digit(0)), "img/it0") << "a touch moves only its own digit";
}

INSTANTIATE_TEST_SUITE_P(Touches, SpriteDigitCycle,
                         ::testing::Values(DigitTouches{0, "img/it0"}, DigitTouches{1, "img/it1"},
                                           DigitTouches{9, "img/it9"}, DigitTouches{10, "img/it0"},
                                           DigitTouches{11, "img/it1"}),
                         [](const auto& info) { return std::to_string(info.param.touches); });

struct CodeEntry {
    const char* name;
    std::vector<int> answer;
    std::vector<int> touches;  // positions, in order
    size_t winsAfter;          // the touch (1-based) that wins
};

class SpriteDigitCode : public ::testing::TestWithParam<CodeEntry> {};

TEST_P(SpriteDigitCode, WinsOnTheTouchThatCompletesTheAnswer) {
    const CodeEntry& c = GetParam();
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockSpriteDigits", {answerOf("GamesAnswer", c.answer)}))
        << d.loadErrorText();
    // Ten idle frames would be enough for a win if the screen compared by itself, which matters
    // for the case whose answer is all zeros.
    d.frames(10);
    EXPECT_FALSE(won()) << "the starting state is never compared";
    // Sounds played while the screen opened are left out by remembering how many there were.
    size_t played = d.audio().played().size();
    for (size_t i = 0; i < c.touches.size(); ++i) {
        ASSERT_TRUE(d.tapObject(digit(c.touches[i])));
        // Checked after each touch, so the status has to change exactly on touch number winsAfter,
        // neither sooner nor later.
        ASSERT_EQ(won(), i + 1 >= c.winsAfter) << "after touch " << i + 1;
    }
    // The level starts at 1, so a win recorded twice would have moved it on to 3.
    EXPECT_EQ(ControlData::mLevel, 2) << "the win is recorded once";
    EXPECT_EQ(ControlData::getLevelStatus(1), ControlGames::LEVEL_WIN);
    EXPECT_EQ(playedSince(d, played), std::vector<std::string>{"pass"})
        << "digit touches are silent; only the win sounds";
}

// The vector constructor takes the count first, so the arguments are swapped: repeat(0, 10) is ten
// touches on position 0.
std::vector<int> repeat(int position, int times) {
    return std::vector<int>(size_t(times), position);
}

// One touch on position 0, three on 1, seven on 2 and five on 3 make 16, the touch on which the
// case expects its win.
std::vector<int> code1375() {
    std::vector<int> t;
    for (int p : {0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3}) t.push_back(p);
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SpriteDigitCode,
    ::testing::Values(CodeEntry{"OneTouch", {1, 0, 0, 0}, {0}, 1},
                      CodeEntry{"AllZeroAfterAFullCycle", {0, 0, 0, 0}, repeat(0, 10), 10},
                      CodeEntry{"Code1375", {1, 3, 7, 5}, code1375(), 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteDigits, TouchAfterTheWinChangesNothing) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockSpriteDigits")) << d.loadErrorText();
    // The answer built into this screen needs just one touch on the first digit.
    ASSERT_TRUE(d.tapObject(digit(0)));
    ASSERT_TRUE(won());
    // tapObject still succeeds because the digits remain touchable. It is their handler that
    // ignores the touch once the game is won.
    ASSERT_TRUE(d.tapObject(digit(0)));
    ASSERT_TRUE(d.tapObject(digit(3)));
    EXPECT_EQ(spriteOf(d, digit(0)), "img/it1");
    EXPECT_EQ(spriteOf(d, digit(3)), "img/it0");
    EXPECT_EQ(ControlData::mLevel, 2);
}

class SpriteDigitsNotPlaying : public ::testing::TestWithParam<int> {};

// With the answer 0,0,0,0 a touch that slipped through would both move the digit and, through
// the check it requests, win at once.
TEST_P(SpriteDigitsNotPlaying, TouchChangesNothingAndChecksNothing) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockSpriteDigits", {answerOf("GamesAnswer", {0, 0, 0, 0})}))
        << d.loadErrorText();
    // Set once the screen is open, so that the touches, and not the opening, meet this status.
    ControlGames::inStatus = GetParam();
    size_t played = d.audio().played().size();
    // Ten touches are a full cycle, after which a moving digit would show 0 again. The status,
    // level and sound checks therefore matter as much as the sprite.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(d.tapObject(digit(2)));
    d.frames(5);
    EXPECT_EQ(spriteOf(d, digit(2)), "img/it0");
    EXPECT_EQ(ControlGames::inStatus, GetParam());
    EXPECT_EQ(ControlData::mLevel, 1);
    EXPECT_TRUE(playedSince(d, played).empty());
}

INSTANTIATE_TEST_SUITE_P(Statuses, SpriteDigitsNotPlaying,
                         ::testing::Values(ControlGames::GAMES_PAUSE, ControlGames::GAMES_LOSE,
                                           ControlGames::GAMES_WIN));

// ---- text digits ---------------------------------------------------------------------------

TEST(TextDigits, LabelsStartAtZero) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockTextDigits")) << d.loadErrorText();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(textOf(d, label(i)), "0") << label(i);
}

// Shared by the digit and the letter tests; shows is the label text after all the presses.
struct Presses {
    int position, presses;
    const char* shows;
};

// Builds names such as Position2Times10. Test names must be unique within a suite and may not
// contain spaces or punctuation.
std::string pressesName(const ::testing::TestParamInfo<Presses>& info) {
    return "Position" + std::to_string(info.param.position) + "Times" +
           std::to_string(info.param.presses);
}

class TextDigitPresses : public ::testing::TestWithParam<Presses> {};

TEST_P(TextDigitPresses, EachPressShowsTheNextDigitWithTheNumberSound) {
    const Presses& p = GetParam();
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockTextDigits")) << d.loadErrorText();
    size_t played = d.audio().played().size();
    for (int i = 0; i < p.presses; ++i) ASSERT_TRUE(d.tapObject(button(p.position)));
    EXPECT_EQ(textOf(d, label(p.position)), p.shows);
    // Requires exactly one number sound per press and nothing else.
    EXPECT_EQ(playedSince(d, played), std::vector<std::string>(size_t(p.presses), "number"));
    for (int i = 0; i < 4; ++i) {
        if (i == p.position) continue;
        EXPECT_EQ(textOf(d, label(i)), "0") << label(i);
    }
    // The built-in code is 1, 3, 7, 5, which presses on a single position cannot complete.
    EXPECT_FALSE(won());
}

INSTANTIATE_TEST_SUITE_P(Buttons, TextDigitPresses,
                         ::testing::Values(Presses{0, 1, "1"}, Presses{2, 9, "9"},
                                           Presses{2, 10, "0"}, Presses{3, 11, "1"}),
                         pressesName);

TEST(TextDigits, TheCodeWinsOnItsLastPress) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockTextDigits")) << d.loadErrorText();
    auto* answer = d.get<ObjectAnswer>("answer");
    // These digits match the screen's own answer, since openBlock is called without a patch. The
    // win has to come on press 16, the last one.
    const int code[4] = {1, 3, 7, 5};
    for (int pos = 0; pos < 4; ++pos)
        for (int k = 0; k < code[pos]; ++k) {
            ASSERT_FALSE(won()) << "before position " << pos << " is set";
            ASSERT_TRUE(d.tapObject(button(pos)));
        }
    EXPECT_TRUE(won());
    // shown returns the current digit of a position as a number, independent of the label text.
    EXPECT_EQ(answer->shown(3), 5);
    size_t played = d.audio().played().size();
    ASSERT_TRUE(d.tapObject(button(0)));
    EXPECT_EQ(textOf(d, label(0)), "1") << "a press after the win changes no label";
    EXPECT_TRUE(playedSince(d, played).empty()) << "and plays no sound";
}

TEST(TextDigits, AllZeroAnswerNeedsAFullCycle) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockTextDigits", {answerOf("ObjectAnswer", {0, 0, 0, 0})}))
        << d.loadErrorText();
    // The first nine presses show 1 to 9, none of which matches. The tenth returns the digit to 0
    // and triggers the comparison that wins.
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(d.tapObject(button(1)));
        ASSERT_FALSE(won()) << "after press " << i + 1;
    }
    ASSERT_TRUE(d.tapObject(button(1)));
    EXPECT_TRUE(won());
}

class TextDigitsNotPlaying : public ::testing::TestWithParam<int> {};

TEST_P(TextDigitsNotPlaying, PressIsSilentAndChangesNothing) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockTextDigits")) << d.loadErrorText();
    ControlGames::inStatus = GetParam();
    size_t played = d.audio().played().size();
    // Each of the four buttons is pressed once, so a position that ignored the status would show
    // 1.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(d.tapObject(button(i)));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(textOf(d, label(i)), "0");
    EXPECT_TRUE(playedSince(d, played).empty());
    EXPECT_EQ(ControlGames::inStatus, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Statuses, TextDigitsNotPlaying,
                         ::testing::Values(ControlGames::GAMES_PAUSE, ControlGames::GAMES_LOSE,
                                           ControlGames::GAMES_WIN));

// ---- letters -------------------------------------------------------------------------------

TEST(Letters, OnlyTheAnswersLabelsStartAtA) {
    Driver d(blockOptions());
    // The built-in answer of this screen covers three positions, although the screen has five
    // labels.
    ASSERT_TRUE(openBlock(d, "BlockLetters")) << d.loadErrorText();
    EXPECT_EQ(textOf(d, label(0)), "A");
    EXPECT_EQ(textOf(d, label(1)), "A");
    EXPECT_EQ(textOf(d, label(2)), "A");
    EXPECT_EQ(textOf(d, label(3)), "-") << "beyond the answer the level's text stays";
    EXPECT_EQ(textOf(d, label(4)), "-");
}

class LetterPresses : public ::testing::TestWithParam<Presses> {};

// Letters wrap after 26 presses: 25 show Z, 26 show A again and 27 show B.
TEST_P(LetterPresses, EachPressShowsTheNextLetter) {
    const Presses& p = GetParam();
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockLetters")) << d.loadErrorText();
    size_t played = d.audio().played().size();
    for (int i = 0; i < p.presses; ++i) ASSERT_TRUE(d.tapObject(button(p.position)));
    EXPECT_EQ(textOf(d, label(p.position)), p.shows);
    EXPECT_EQ(playedSince(d, played).size(), size_t(p.presses));
    EXPECT_FALSE(won());
    // The label beyond the answer must keep its text however often the other positions wrap.
    EXPECT_EQ(textOf(d, label(3)), "-");
}

INSTANTIATE_TEST_SUITE_P(Buttons, LetterPresses,
                         ::testing::Values(Presses{0, 1, "B"}, Presses{1, 25, "Z"},
                                           Presses{1, 26, "A"}, Presses{2, 27, "B"}),
                         pressesName);

struct WordEntry {
    const char* name;
    // Letters are counted from A as 0, so 2, 0, 19 spells CAT.
    std::vector<int> answer;
    std::vector<int> presses;
    size_t winsAfter;
};

class LetterWords : public ::testing::TestWithParam<WordEntry> {};

TEST_P(LetterWords, WinsOnThePressThatCompletesTheWord) {
    const WordEntry& w = GetParam();
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockLetters", {answerOf("ObjectTextAnswer", w.answer)}))
        << d.loadErrorText();
    // Covers the answer AAA, which equals the starting labels and must not win before a press.
    d.frames(5);
    EXPECT_FALSE(won());
    for (size_t i = 0; i < w.presses.size(); ++i) {
        ASSERT_TRUE(d.tapObject(button(w.presses[i])));
        // The win has to appear on press winsAfter, so an earlier match or a missed comparison
        // fails at the exact press.
        ASSERT_EQ(won(), i + 1 >= w.winsAfter) << "after press " << i + 1;
    }
    EXPECT_EQ(textOf(d, label(3)), "-");
    EXPECT_EQ(textOf(d, label(4)), "-");
}

// Two presses bring position 0 to C and nineteen bring position 2 to T. Position 1 already shows A
// and needs none, which makes 21 presses.
std::vector<int> cat() {
    std::vector<int> p = repeat(0, 2);
    auto t = repeat(2, 19);
    p.insert(p.end(), t.begin(), t.end());
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Words, LetterWords,
    ::testing::Values(WordEntry{"Cat", {2, 0, 19}, cat(), 21},
                      WordEntry{"AllAAfterAFullCycle", {0, 0, 0}, repeat(2, 26), 26}),
    [](const auto& info) { return std::string(info.param.name); });

class LettersNotPlaying : public ::testing::TestWithParam<int> {};

TEST_P(LettersNotPlaying, PressIsSilentAndChangesNothing) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockLetters")) << d.loadErrorText();
    // Replaces the playing status after opening, so the labels have already been set to A when the
    // presses arrive.
    ControlGames::inStatus = GetParam();
    size_t played = d.audio().played().size();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(d.tapObject(button(i)));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(textOf(d, label(i)), "A");
    EXPECT_TRUE(playedSince(d, played).empty());
}

INSTANTIATE_TEST_SUITE_P(Statuses, LettersNotPlaying,
                         ::testing::Values(ControlGames::GAMES_PAUSE, ControlGames::GAMES_LOSE,
                                           ControlGames::GAMES_WIN));

// Screens refuse buttons outside the code, but a handler called some other way must not
// read past it either.
TEST(CodeHandlers, IgnorePositionsOutsideTheCode) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockLetters")) << d.loadErrorText();
    auto* letters = d.get<ObjectTextAnswer>("answer");
    size_t played = d.audio().played().size();
    // The handler is called directly instead of through a tap. Position 3 is the first one past
    // the three letters of the answer.
    for (int bad : {-1, 3, 6, 7, 1000}) letters->btnProcess(bad);
    // Positions 3 and 4 have no letter in the answer, and asking for them must still give 0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(letters->shown(i), 0);
    EXPECT_EQ(textOf(d, label(3)), "-");

    ASSERT_TRUE(openBlock(d, "BlockTextDigits")) << d.loadErrorText();
    // Fetched again because the answer object now belongs to the newly opened screen and has a
    // different component.
    auto* digits = d.get<ObjectAnswer>("answer");
    // This code has four digits, so 4 is the first position outside it.
    for (int bad : {-1, 4, 1000}) digits->btnProcess(bad);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(digits->shown(i), 0);
    // The sound count was taken before the first bad call and covers both screens, so opening the
    // second one has to be silent as well.
    EXPECT_TRUE(playedSince(d, played).empty());
}

}  // namespace
