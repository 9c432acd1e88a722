/*
 * Presses three jars that step through eight colours and checks the wrap-around, the winning mix
 * and the cases where a press must do nothing. Each test opens the screen afresh with all jars
 * empty, and reads both the picture shown and the state kept by GS20. Sounds are compared from a
 * mark taken before the presses.
 */
#include <gtest/gtest.h>

#include "game/levels/panels/GS20.h"
#include "support/LevelScreen.h"

namespace {

// Jars btnProcess0..2 step through empty, red, orange, yellow, green, blue, purple, black.
std::string jar(int i) {
    return name("btnProcess", i);
}
std::string paint(int state) {
    return "Lv1/20_" + std::to_string(state);
}

class ColourFieldCycle : public ::testing::TestWithParam<int> {};

TEST_P(ColourFieldCycle, PressesStepOneJarRoundItsEightStates) {
    const int presses = GetParam();
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kColourFields)) << d.loadErrorText();
    size_t mark = soundMark(d);
    for (int i = 0; i < presses; ++i) ASSERT_TRUE(d.tapObject(jar(1)));
    // The state wraps after eight presses: 7 gives the last colour, 8 gives empty again and 9
    // gives state 1.
    EXPECT_EQ(spriteOf(d, jar(1)), paint(presses % 8));
    EXPECT_EQ(d.get<GS20>("paintBoard")->shown(1), presses % 8);
    EXPECT_EQ(spriteOf(d, jar(0)), paint(0));
    EXPECT_EQ(spriteOf(d, jar(2)), paint(0));
    // The list holds step sounds only, so a pass sound would fail here. Five presses do give jar 1
    // its right colour, but the other two jars are still empty.
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>(size_t(presses), "number"));
}

INSTANTIATE_TEST_SUITE_P(Presses, ColourFieldCycle, ::testing::Values(1, 5, 7, 8, 9),
                         [](const auto& info) { return std::to_string(info.param); });

TEST(ColourFields, TheMixesOfTheHintWinOnTheirLastPress) {
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kColourFields)) << d.loadErrorText();
    // red + yellow = orange (2), red + blue (5) = purple, blue + yellow (3) = green
    const int presses[] = {2, 5, 3};
    // The jars are finished one after the other, so the last one is wrong until the tenth press (2
    // + 5 + 3) and no earlier press can win.
    for (int field = 0; field < 3; ++field)
        for (int i = 0; i < presses[field]; ++i) {
            ASSERT_FALSE(won());
            ASSERT_TRUE(d.tapObject(jar(field)));
        }
    EXPECT_TRUE(won());
}

TEST(ColourFields, PressesWhilePausedOrAfterTheWinAreSilentAndChangeNothing) {
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kColourFields)) << d.loadErrorText();
    enterStatus(d, ControlGames::GAMES_PAUSE);
    size_t mark = soundMark(d);
    click(d, jar(0));
    EXPECT_EQ(spriteOf(d, jar(0)), paint(0));
    EXPECT_TRUE(playedSince(d, mark).empty());

    closeHelpPanel(d);
    // The win is set as a status, without solving the puzzle, so jar 2 is still empty and any
    // change to it would show.
    enterStatus(d, ControlGames::GAMES_WIN);
    mark = soundMark(d);
    click(d, jar(2));
    EXPECT_EQ(spriteOf(d, jar(2)), paint(0));
    EXPECT_TRUE(playedSince(d, mark).empty());
}

TEST(ColourFields, TheHandlerIgnoresAFieldThatIsNotThere) {
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kColourFields)) << d.loadErrorText();
    size_t mark = soundMark(d);
    auto* board = d.get<GS20>("paintBoard");
    // The numbers just below and just above the valid fields 0 to 2.
    for (int bad : {-1, 3}) board->btnProcess(bad);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(board->shown(i), 0);
    EXPECT_TRUE(playedSince(d, mark).empty());
}

}  // namespace
