/*
 * Presses the nine cards of one screen and checks that each press flips a single card between
 * black and red, and that the level is won when exactly the red suits are red. A table gives press
 * sequences with the cards expected red afterwards. The remaining tests check that presses outside
 * play, and card numbers out of range, have no effect. Sounds are compared from a mark taken just
 * before the presses.
 */
#include <gtest/gtest.h>

#include "game/levels/panels/GS18.h"
#include "support/LevelScreen.h"

namespace {

// The screen deals, as btnButton0..8: heart, spade, diamond, club, heart / club, diamond,
// spade, heart. Every card starts black; the red suits are cards 0, 2, 4, 6 and 8.
const std::vector<int> kRedSuits = {0, 2, 4, 6, 8};

std::string card(int i) {
    return name("btnButton", i);
}
const char* kBlack = "Lv1/18_2";
const char* kRed = "Lv1/18_3";

struct Flips {
    const char* name;
    std::vector<int> presses;
    // This is the final state, not the history: pressing card 2 twice leaves the list empty.
    std::vector<int> red;  // cards red afterwards
    bool wins;
};
void PrintTo(const Flips& v, std::ostream* os) {
    *os << v.name;
}

class Cards : public ::testing::TestWithParam<Flips> {};

TEST_P(Cards, EachPressFlipsOneCardAndTheLastRightFlipWins) {
    const Flips& f = GetParam();
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kCards)) << d.loadErrorText();
    size_t mark = soundMark(d);
    for (size_t i = 0; i < f.presses.size(); ++i) {
        // A win may come only from the last press in the list, so a sequence that goes on after
        // its win fails here.
        ASSERT_FALSE(won()) << "won before press " << i + 1;
        ASSERT_TRUE(d.tapObject(card(f.presses[i])));
    }
    auto* cards = d.get<GS18>("cardTable");
    for (int c = 0; c < 9; ++c) {
        bool red = std::find(f.red.begin(), f.red.end(), c) != f.red.end();
        // The picture and the puzzle's own state are checked separately, since one could change
        // without the other.
        EXPECT_EQ(spriteOf(d, card(c)), red ? kRed : kBlack) << "card " << c;
        EXPECT_EQ(cards->shown(c), red ? 1 : 0) << "card " << c;
    }
    EXPECT_EQ(won(), f.wins);
    // One step sound for each press, then the pass sound: the seven presses that put the club back
    // give seven and one.
    std::vector<std::string> sounds(f.presses.size(), "number");
    if (f.wins) sounds.push_back("pass");
    EXPECT_EQ(playedSince(d, mark), sounds) << "every flip plays the step sound, the win too";
}

// With club 3 red, having all the red suits red is not enough; pressing it again removes the one
// extra card and wins.
INSTANTIATE_TEST_SUITE_P(
    Presses, Cards,
    ::testing::Values(Flips{"OneFlip", {3}, {3}, false},
                      Flips{"TwiceRestoresTheCard", {2, 2}, {}, false},
                      Flips{"AllRedSuitsWinOnTheLastFlip", kRedSuits, kRedSuits, true},
                      Flips{"ARedClubStopsTheWin", {0, 2, 3, 4, 6, 8}, {0, 2, 3, 4, 6, 8}, false},
                      Flips{"PuttingTheClubBackWins", {0, 2, 3, 4, 6, 8, 3}, kRedSuits, true},
                      Flips{"RedSuitsInAnyOrder", {8, 6, 4, 2, 0}, kRedSuits, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cards, PressesWhilePausedOrAfterTheWinAreSilentAndFlipNothing) {
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kCards)) << d.loadErrorText();
    enterStatus(d, ControlGames::GAMES_PAUSE);
    size_t mark = soundMark(d);
    click(d, card(1));
    EXPECT_EQ(spriteOf(d, card(1)), kBlack);
    EXPECT_TRUE(playedSince(d, mark).empty());

    closeHelpPanel(d);
    for (int c : kRedSuits) ASSERT_TRUE(d.tapObject(card(c)));
    ASSERT_TRUE(won());
    // Marked again after the win, so that the flips and the pass sound before it are not counted.
    mark = soundMark(d);
    click(d, card(0));
    EXPECT_EQ(spriteOf(d, card(0)), kRed);
    EXPECT_TRUE(playedSince(d, mark).empty());
}

TEST(Cards, TheHandlerIgnoresACardThatIsNotThere) {
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kCards)) << d.loadErrorText();
    size_t mark = soundMark(d);
    auto* cards = d.get<GS18>("cardTable");
    // These are the numbers just outside 0 to 8. No button carries them, so the handler is called
    // directly.
    for (int bad : {-1, 9}) cards->btnButton(bad);
    for (int c = 0; c < 9; ++c) EXPECT_EQ(cards->shown(c), 0);
    EXPECT_TRUE(playedSince(d, mark).empty());
}

}  // namespace
