#include <gtest/gtest.h>

#include "support/LevelScreen.h"

namespace {

std::vector<std::string> times(const std::string& control, int n) {
    return std::vector<std::string>(size_t(n), control);
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Solution {
    const char* name;
    const Level* level;
    std::vector<std::string> taps;
};
void PrintTo(const Solution& v, std::ostream* os) {
    *os << v.name;
}

class PanelWins : public ::testing::TestWithParam<Solution> {};

TEST_P(PanelWins, TheLevelIsWonByItsLastTapAndRecorded) {
    const Solution& s = GetParam();
    Driver d;
    ASSERT_TRUE(openLevelScreen(d, *s.level)) << d.loadErrorText();
    for (size_t i = 0; i < s.taps.size(); ++i) {
        ASSERT_FALSE(won()) << "won before tap " << i + 1 << " of " << s.taps.size();
        ASSERT_TRUE(d.tapObject(s.taps[i]));
    }
    EXPECT_TRUE(won());
    EXPECT_EQ(ControlData::getLevelStatus(s.level->number), ControlGames::LEVEL_WIN);
    EXPECT_EQ(ControlData::getLevelStatus(s.level->number + 1), ControlGames::LEVEL_PLAY);
    d.seconds(2.6);
    EXPECT_NE(d.shown("mPanelWin"), nullptr) << "the end-of-level panel follows the win";
}

// Each solution follows from its screen's data and hint:
// - traffic light: lamps start amber, green, red (1, 2, 0); red, amber, green is two steps each;
// - lights: "2-4-6-5-3-1", lights 1 to 6 being btnButton0..5;
// - cards: the red suits, hearts and diamonds, are btnButton0, 2, 4, 6, 8;
// - colour jars: orange is 2 steps, blue 5, yellow 3;
// - paper: the corners of 1, 2, 3 and 4 pips are btnGames0..3.
INSTANTIATE_TEST_SUITE_P(
    Levels, PanelWins,
    ::testing::Values(
        Solution{"TrafficLight", &kTrafficLight,
                 times("btnLight0", 2) + times("btnLight1", 2) + times("btnLight2", 2)},
        Solution{
            "LightsInOrder",
            &kLightsInOrder,
            {"btnButton1", "btnButton3", "btnButton5", "btnButton4", "btnButton2", "btnButton0"}},
        Solution{"Cards",
                 &kCards,
                 {"btnButton0", "btnButton2", "btnButton4", "btnButton6", "btnButton8"}},
        Solution{"ColourFields", &kColourFields,
                 times("btnProcess0", 2) + times("btnProcess1", 5) + times("btnProcess2", 3)},
        Solution{
            "PaperCorners", &kPaperCorners, {"btnGames0", "btnGames1", "btnGames2", "btnGames3"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
