/*
 * Presses the three lamps of a traffic light and checks that each steps through three colours
 * without a sound, and that the answer counts only when a press brings it about. Parameter tables
 * cover the number of presses per lamp and the statuses in which presses must be ignored. One test
 * patches the screen to open on its answer, and the last calls the handler with lamp numbers that
 * do not exist.
 */
#include <gtest/gtest.h>

#include "game/levels/panels/SG12.h"
#include "support/LevelScreen.h"

namespace {

// The screen starts the lamps, top to bottom, on amber, green and red (states 1, 2, 0); the
// answer is red, amber, green (0, 1, 2).
const std::vector<int> kStart = {1, 2, 0};

std::string lamp(int i) {
    return name("btnLight", i);
}
std::string lampSprite(int state) {
    return "Lv1/12_" + std::to_string(state);
}

struct LampPresses {
    int lamp, presses;
};
void PrintTo(const LampPresses& v, std::ostream* os) {
    *os << "lamp " << v.lamp << ", " << v.presses << " presses";
}

class TrafficLightCycle : public ::testing::TestWithParam<LampPresses> {};

TEST_P(TrafficLightCycle, EachPressStepsOneLampRoundItsThreeColoursSilently) {
    const auto [which, presses] = GetParam();
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kTrafficLight)) << d.loadErrorText();
    size_t mark = soundMark(d);
    for (int i = 0; i < presses; ++i) ASSERT_TRUE(d.tapObject(lamp(which)));
    // Lamp 1 starts at 2, so two presses give (2 + 2) % 3 = 1; three presses bring a lamp back to
    // where it began.
    int expected = (kStart[size_t(which)] + presses) % 3;
    EXPECT_EQ(spriteOf(d, lamp(which)), lampSprite(expected));
    EXPECT_EQ(d.get<SG12>("trafficLight")->arrValue[size_t(which)], expected);
    // The two lamps that were not pressed must still show their starting colours.
    for (int other = 0; other < 3; ++other) {
        if (other == which) continue;
        EXPECT_EQ(spriteOf(d, lamp(other)), lampSprite(kStart[size_t(other)]));
    }
    EXPECT_TRUE(playedSince(d, mark).empty()) << "the traffic light plays no sound";
    EXPECT_FALSE(won());
}

INSTANTIATE_TEST_SUITE_P(Presses, TrafficLightCycle,
                         ::testing::Values(LampPresses{0, 1}, LampPresses{1, 2}, LampPresses{2, 3},
                                           LampPresses{0, 3}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // text from PrintTo, with its spaces and comma, cannot be used here.
                             return "lamp" + std::to_string(info.param.lamp) + "_" +
                                    std::to_string(info.param.presses) + "presses";
                         });

TEST(TrafficLight, AStartOnTheAnswerIsNotAWinUntilAPressComesBackToIt) {
    Driver d;
    // The values and the three pictures are patched together, so that the screen shows the state
    // the puzzle holds.
    ASSERT_TRUE(openLevelScreen(d, kTrafficLight,
                                {{"trafficLight", "SG12", "arrValue", {0, 1, 2}},
                                 {"btnLight0", "Image", "sprite", "Lv1/12_0"},
                                 {"btnLight1", "Image", "sprite", "Lv1/12_1"},
                                 {"btnLight2", "Image", "sprite", "Lv1/12_2"}}))
        << d.loadErrorText();
    d.frames(30);
    EXPECT_FALSE(won()) << "the answer is compared only after a press";
    // The middle lamp goes from 1 to 2 and then to 0, both wrong, and the third press returns it
    // to 1.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(d.tapObject(lamp(1)));
        EXPECT_FALSE(won());
    }
    ASSERT_TRUE(d.tapObject(lamp(1)));
    EXPECT_TRUE(won()) << "the third press brings the middle lamp back to amber";
}

struct Gate {
    const char* name;
    int status;
};
void PrintTo(const Gate& v, std::ostream* os) {
    *os << v.name;
}

class TrafficLightGate : public ::testing::TestWithParam<Gate> {};

TEST_P(TrafficLightGate, PressesOutsidePlayChangeNothing) {
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kTrafficLight)) << d.loadErrorText();
    enterStatus(d, GetParam().status);
    // Marked after the status has been entered, so that a sound made by entering it does not count
    // against the presses.
    size_t mark = soundMark(d);
    // All three lamps are pressed, so a check that covered only some of them would be caught.
    for (int i = 0; i < 3; ++i) click(d, lamp(i));
    d.frames(2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(spriteOf(d, lamp(i)), lampSprite(kStart[size_t(i)]));
    EXPECT_EQ(d.get<SG12>("trafficLight")->arrValue, kStart);
    EXPECT_TRUE(playedSince(d, mark).empty());
    // The presses must not change the status either: a paused level stays paused and a lost one
    // stays lost.
    EXPECT_EQ(ControlGames::inStatus, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Status, TrafficLightGate,
                         ::testing::Values(Gate{"Paused", ControlGames::GAMES_PAUSE},
                                           Gate{"Won", ControlGames::GAMES_WIN},
                                           Gate{"Lost", ControlGames::GAMES_LOSE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrafficLight, TheHandlerIgnoresALampThatIsNotThere) {
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, kTrafficLight)) << d.loadErrorText();
    auto* light = d.get<SG12>("trafficLight");
    // One number below the range, the first one past it and one far beyond, each of which would
    // index outside the three values.
    for (int bad : {-1, 3, 99}) light->btnLight(bad);
    EXPECT_EQ(light->arrValue, kStart);
    EXPECT_FALSE(won());
}

}  // namespace
