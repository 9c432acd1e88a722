/*
 * Plays the level on its real screen and checks that lights stay on only while the presses follow
 * the order 2, 4, 6, 5, 3, 1. Each table row gives a run of presses and the state it must leave:
 * sprites, count, win and sounds. Two more tests cover input that must change nothing, which is
 * presses during a pause or after the win, and direct handler calls with a bad index.
 */
#include <gtest/gtest.h>

#include "game/levels/sequences/GS17.h"
#include "support/LevelScreen.h"

namespace {

// Lights are numbered 1 to 6 on the screen, as in the hint, and are btnButton0..5.
std::string light(int number) {
    return name("btnButton", number - 1);
}

struct Sequence {
    const char* name;
    std::vector<int> presses;  // light numbers
    std::vector<int> lit;      // light numbers on afterwards
    // What litInOrder() must give after the last press; a wrong last press leaves 0.
    int inOrder;
    bool wins;
    std::vector<std::string> sounds;
};
void PrintTo(const Sequence& v, std::ostream* os) {
    *os << v.name;
}

class LightsInOrder : public ::testing::TestWithParam<Sequence> {};

TEST_P(LightsInOrder, LightsComeOnOnlyInTheHintsOrder) {
    const Sequence& s = GetParam();
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kLightsInOrder)) << d.loadErrorText();
    // Taken after the screen has opened, so only sounds from the presses are compared.
    size_t mark = soundMark(d);
    for (size_t i = 0; i < s.presses.size(); ++i) {
        // Asked before each press, so in a winning row the win can come from the last press alone.
        ASSERT_FALSE(won()) << "won before press " << i + 1;
        ASSERT_TRUE(d.tapObject(light(s.presses[i])));
    }
    // Goes through all six lights, so one that is on without being listed in the row fails too.
    for (int n = 1; n <= 6; ++n) {
        bool on = std::find(s.lit.begin(), s.lit.end(), n) != s.lit.end();
        EXPECT_EQ(spriteOf(d, light(n)), on ? "Lv1/17_1" : "Lv1/17_0") << "light " << n;
    }
    EXPECT_EQ(d.get<GS17>("nightWindow")->litInOrder(), s.inOrder);
    EXPECT_EQ(won(), s.wins);
    EXPECT_EQ(playedSince(d, mark), s.sounds);
}

using S = std::vector<std::string>;
const S kOne{"number"};

// In {2, 4, 1, 2} the 1 comes where 6 is due and puts out 2 and 4; the last 2 then starts again,
// leaving one light, a count of 1 and four sounds, since a wrong press sounds as well.
INSTANTIATE_TEST_SUITE_P(
    Presses, LightsInOrder,
    ::testing::Values(
        Sequence{"WrongFirstLight", {4}, {}, 0, false, kOne},
        Sequence{"RightStart", {2, 4}, {2, 4}, 2, false, S(2, "number")},
        Sequence{"WholeOrderWinsWithoutAStepSoundOnTheLast",
                 {2, 4, 6, 5, 3, 1},
                 {1, 2, 3, 4, 5, 6},
                 6,
                 true,
                 {"number", "number", "number", "number", "number", "pass"}},
        Sequence{"ALightAlreadyOnPutsAllOut", {2, 4, 4}, {}, 0, false, S(3, "number")},
        Sequence{"TheWrongPressIsNotTheStartOfANewTry", {2, 4, 2}, {}, 0, false, S(3, "number")},
        Sequence{
            "AfterAWrongPressTheOrderStartsAgain", {2, 4, 1, 2}, {2}, 1, false, S(4, "number")},
        Sequence{
            "FiveRightThenWrongLosesThemAll", {2, 4, 6, 5, 3, 2}, {}, 0, false, S(6, "number")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LightsInOrder, PressesWhilePausedOrAfterTheWinAreSilentAndChangeNothing) {
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kLightsInOrder)) << d.loadErrorText();
    ASSERT_TRUE(d.tapObject(light(2)));
    enterStatus(d, ControlGames::GAMES_PAUSE);
    size_t mark = soundMark(d);
    // Light 4 is the next right one and light 1 a wrong one, so neither progress nor a reset may
    // get through the pause.
    click(d, light(4));
    click(d, light(1));
    EXPECT_EQ(d.get<GS17>("nightWindow")->litInOrder(), 1);
    EXPECT_EQ(spriteOf(d, light(2)), "Lv1/17_1") << "a wrong press while paused puts nothing out";
    EXPECT_EQ(spriteOf(d, light(4)), "Lv1/17_0");
    EXPECT_TRUE(playedSince(d, mark).empty());

    closeHelpPanel(d);
    // Light 2 is not pressed again: the win shows that its count of 1 outlived the pause.
    for (int n : {4, 6, 5, 3, 1}) ASSERT_TRUE(d.tapObject(light(n)));
    ASSERT_TRUE(won());
    mark = soundMark(d);
    click(d, light(3));
    EXPECT_EQ(spriteOf(d, light(3)), "Lv1/17_1") << "a press after the win puts nothing out";
    EXPECT_TRUE(playedSince(d, mark).empty());
}

TEST(LightsInOrder, TheHandlerIgnoresALightThatIsNotThere) {
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kLightsInOrder)) << d.loadErrorText();
    ASSERT_TRUE(d.tapObject(light(2)));
    size_t mark = soundMark(d);
    auto* lights = d.get<GS17>("nightWindow");
    // Indexes run from 0 to 5, so -1 and 6 lie just outside. One light is already on, so a reset
    // would show.
    for (int bad : {-1, 6, 40}) lights->btnButton(bad);
    EXPECT_EQ(lights->litInOrder(), 1) << "a bad argument is not a wrong press";
    EXPECT_TRUE(playedSince(d, mark).empty());
}

}  // namespace
