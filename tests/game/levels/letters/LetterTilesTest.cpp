/*
 * Plays two letter-swapping levels, GS45 spelling CUBA and GS49 spelling REDSEA, through their
 * common base LetterTiles. A first tap selects a tile, a second tap on another tile swaps the
 * letters at once, and the row is judged only half a second later. The tests therefore compare
 * arrValue, the labels and the outline colours right after a tap, and then let time run to see the
 * win or the reset. TileLevels runs each case on both levels; the last test covers a row that is
 * solved from the start.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/ResetShake.h"
#include "game/levels/letters/GS45.h"
#include "game/levels/letters/GS49.h"
#include "support/LevelRun.h"

namespace {

using Sounds = std::vector<std::string>;
constexpr eng::Color kCyan{0, 255, 255, 255};
constexpr eng::Color kGrey{200, 200, 200, 255};

std::string tile(int i) {
    return "btnGames" + std::to_string(i);
}

struct Tiles {
    int level;
    const char* puzzle;
    int count;
    const char* word;  // what the clue asks for
};

void PrintTo(const Tiles& t, std::ostream* os) {
    *os << t.puzzle;
}

// Both tile levels run on the same rules; each case runs on each of them.
class TileLevels : public ::testing::TestWithParam<Tiles> {
protected:
    // Built anew for each case from the level of its parameter, so no selection or pending swap
    // carries over.
    LevelRun run{GetParam().level};
    LetterTiles& tiles() { return run.puzzle<LetterTiles>(GetParam().puzzle); }
    eng::Color outline(int i) { return run.d.get<eng::Outline>(tile(i))->color; }
    std::string word() {
        std::string w;
        for (int i = 0; i < GetParam().count; ++i)
            w += run.d.get<eng::Label>("arrText" + std::to_string(i))->text;
        return w;
    }
    // The clue's word as the tiles hold letters (indices into the alphabet).
    std::vector<int> lettersOf(const std::string& word) {
        std::vector<int> out;
        // Works for capital letters only: CUBA becomes {2, 20, 1, 0}.
        for (char c : word) out.push_back(c - 'A');
        return out;
    }
    std::string spelled(const std::vector<int>& letters) {
        std::string w;
        for (int v : letters) w += ControlData::arrAlphabet[size_t(v)];
        return w;
    }
    // Two tiles whose swap leaves the row wrong.
    std::pair<int, int> wrongSwap() {
        std::vector<int> v = tiles().arrValue;
        for (int a = 0; a < GetParam().count; ++a)
            for (int b = a + 1; b < GetParam().count; ++b) {
                // Tries the swap on the copy, compares it with the answer and undoes it, so the
                // next pair starts from the real row.
                std::swap(v[size_t(a)], v[size_t(b)]);
                bool right = v == tiles().arrAnswer;
                std::swap(v[size_t(a)], v[size_t(b)]);
                // Two equal letters are passed over as well, since swapping them would change
                // nothing that a test could see.
                if (!right && v[size_t(a)] != v[size_t(b)]) return {a, b};
            }
        ADD_FAILURE() << "no wrong swap";
        return {0, 1};
    }
};

TEST_P(TileLevels, OpenShowingTheirStartLettersUnsolvedAndUnselected) {
    EXPECT_EQ(word(), spelled(tiles().arrValue));
    EXPECT_NE(tiles().arrValue, tiles().arrAnswer) << "the level would need no play";
    // -1 stands for no tile selected, as 0 is a valid tile.
    EXPECT_EQ(tiles().selected(), -1);
    for (int i = 0; i < GetParam().count; ++i) EXPECT_EQ(outline(i), kGrey) << i;
    run.d.seconds(1);
    EXPECT_FALSE(run.won());
}

TEST_P(TileLevels, TappingTheSelectedTileAgainKeepsItSelectedAndOnlyClicks) {
    run.tap(tile(1));
    run.tap(tile(1));
    std::string before = word();
    EXPECT_EQ(tiles().selected(), 1);
    EXPECT_EQ(outline(1), kCyan);
    // Zero means that no swap waits to be judged, so the second that follows must change nothing.
    EXPECT_EQ(tiles().pending(), 0);
    EXPECT_EQ(run.newSounds(), (Sounds{"button", "button"}));
    run.d.seconds(1);
    EXPECT_EQ(word(), before);
    EXPECT_EQ(tiles().selected(), 1);
}

TEST_P(TileLevels, ASecondTileSwapsBothLettersAndTapsInTheHalfSecondOnlyClick) {
    auto [a, b] = wrongSwap();
    std::vector<int> v = tiles().arrValue;
    run.tap(tile(a));
    run.tap(tile(b));
    std::swap(v[size_t(a)], v[size_t(b)]);
    EXPECT_EQ(word(), spelled(v));
    EXPECT_EQ(outline(a), kCyan);
    EXPECT_EQ(outline(b), kCyan);
    // Drops the two clicks of the swap, so that the check below counts only the taps made while
    // the swap is pending.
    run.newSounds();
    // Each tap takes two frames; the third lands inside the half second.
    int other = (b + 1) % GetParam().count;
    run.tap(tile(other));
    run.tap(tile(a));
    EXPECT_EQ(word(), spelled(v));
    EXPECT_GT(tiles().pending(), 0);
    EXPECT_EQ(run.newSounds(), (Sounds{"button", "button"}));
}

TEST_P(TileLevels, HalfASecondAfterAWrongSwapEveryOutlineIsGreyAndNoneSelected) {
    auto [a, b] = wrongSwap();
    run.tap(tile(a));
    run.tap(tile(b));
    // Together with the frames of the tap this stays just under the half second; the 0.1 s below
    // takes it past.
    run.d.seconds(0.45);
    EXPECT_EQ(outline(a), kCyan) << "judged too early";
    // The shake is added by the judgement, so its absence shows that the judgement has not run
    // yet.
    EXPECT_EQ(run.d.find(tile(a))->get<ResetShake>(), nullptr);
    run.d.seconds(0.1);
    for (int i = 0; i < GetParam().count; ++i) {
        EXPECT_EQ(outline(i), kGrey) << i;
        EXPECT_NE(run.d.find(tile(i))->get<ResetShake>(), nullptr) << "tile " << i << " shakes";
    }
    EXPECT_EQ(tiles().selected(), -1);
    EXPECT_FALSE(run.won());
    // The next tap starts a new selection.
    run.tap(tile(b));
    EXPECT_EQ(tiles().selected(), b);
}

// Swaps tile by tile into place, the way a player would; the last swap is left pending.
TEST_P(TileLevels, ASwapIntoTheAnswerWinsWhenTheHalfSecondRunsOut) {
    const std::vector<int> answer = lettersOf(GetParam().word);
    // Goes from word to indices and back through the game's own alphabet, so a mismatch between
    // the two shows here and not as a win that never comes.
    ASSERT_EQ(spelled(answer), GetParam().word);
    for (int i = 0; i < GetParam().count; ++i) {
        if (tiles().arrValue[size_t(i)] == answer[size_t(i)]) continue;
        // Tiles before i are already right, so the letter wanted is further on. The search ends
        // only because the row holds the same letters as the answer.
        int j = i + 1;
        while (tiles().arrValue[size_t(j)] != answer[size_t(i)]) ++j;
        run.tap(tile(i));
        run.tap(tile(j));
        // Leaves before the wait, so the swap that completes the word is still unjudged when the
        // timing checks begin.
        if (tiles().arrValue == answer) break;
        // Taps inside the half second do not select, so the next pair has to wait until this swap
        // has been judged.
        run.d.seconds(0.6);
        ASSERT_FALSE(run.won());
    }
    ASSERT_EQ(tiles().arrValue, answer);
    run.newSounds();
    run.d.seconds(0.4);
    EXPECT_FALSE(run.won()) << "won before the half second";
    run.d.seconds(0.2);
    EXPECT_TRUE(run.won());
    EXPECT_EQ(run.newSounds(), Sounds{"pass"});
    run.tap(tile(0));
    EXPECT_EQ(run.newSounds(), Sounds{}) << "a won level ignores its tiles";
}

TEST_P(TileLevels, PauseAndTheWonStateSilenceTheTiles) {
    for (int status : {ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN}) {
        ControlGames::inStatus = status;
        tiles().btnGames(0);
        EXPECT_EQ(tiles().selected(), -1) << status;
        EXPECT_EQ(run.newSounds(), Sounds{}) << status;
    }
}

TEST_P(TileLevels, ASwapBeforeTheHintPanelIsJudgedAtItsSlowTimeAndAWinClosesThePanel) {
    // One swap short of the answer: its first letter traded with a different one.
    std::vector<int>& v = tiles().arrValue;
    // v refers to the puzzle's own row, so this sets up the level itself; the labels are not
    // redrawn by it.
    v = tiles().arrAnswer;
    // Skips letters equal to the first, as trading those would leave the row solved. REDSEA stops
    // at 1 and becomes ERDSEA.
    int b = 1;
    while (v[size_t(b)] == v[0]) ++b;
    std::swap(v[0], v[size_t(b)]);
    run.tap(tile(0));
    run.tap(tile(b));
    ASSERT_TRUE(run.d.tapObject("buttonHint"));
    ASSERT_EQ(run.status(), ControlGames::GAMES_PAUSE);
    // The half second runs on slowed game time. Unjudged after 20 s and judged by 26 s puts the
    // time scale at roughly 0.02, where 0.5 s takes 25 s.
    run.d.seconds(20);
    EXPECT_FALSE(run.won());
    EXPECT_EQ(run.status(), ControlGames::GAMES_PAUSE);
    run.d.seconds(6);
    EXPECT_TRUE(run.won());
    EXPECT_FALSE(run.d.shown("mPanelSupport"));
    EXPECT_FLOAT_EQ(run.d.engine().time().scale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, TileLevels,
                         ::testing::Values(Tiles{38, "GS45", GS45::kTiles, "CUBA"},
                                           Tiles{42, "GS49", GS49::kTiles, "REDSEA"}),
                         [](const auto& info) { return std::string(info.param.puzzle); });

TEST(SeaTiles, AStartThatSpellsTheAnswerWaitsForASwapOfTwoEqualLetters) {
    Driver d;
    // The patched row 17, 4, 3, 18, 4, 0 spells REDSEA, with the letter E on tiles 1 and 4.
    ASSERT_TRUE(
        openPatched(d, "GamesScene49", {{"GS49", "GS49", "arrValue", {17, 4, 3, 18, 4, 0}}}))
        << d.loadErrorText();
    auto& tiles = *d.get<GS49>("GS49");
    ControlGames::inStatus = ControlGames::GAMES_PLAY;
    ASSERT_EQ(tiles.arrValue, tiles.arrAnswer);
    // Being solved is not enough: the row is judged only after a swap, so time alone brings no
    // win.
    d.seconds(1);
    EXPECT_NE(ControlGames::inStatus, ControlGames::GAMES_WIN);
    EXPECT_EQ(tiles.numLenght, 6);
    d.tapObject("btnGames1");  // E
    d.tapObject("btnGames4");  // E
    EXPECT_NE(ControlGames::inStatus, ControlGames::GAMES_WIN);
    d.seconds(0.6);
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_WIN);
}

}  // namespace
