/*
 * Runs the countdown label, the shrinking time bar and the screen-filling background through
 * engine frames. Each test opens a block screen with patched start values and reads the result
 * from the label text, the object's scale or ControlGames::inStatus. That status is static and
 * shared: both timers stand still outside GAMES_PLAY, and the countdown itself sets GAMES_LOSE at
 * zero, whereas the bar leaves the status alone. Tests that need another status therefore set it
 * between openBlock and the frames it should affect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/ObjectTime.h"
#include "game/levels/common/ObjectTimeNew.h"
#include "support/BlockScreen.h"

namespace {

constexpr int kPlay = ControlGames::GAMES_PLAY;
constexpr int kPause = ControlGames::GAMES_PAUSE;
constexpr int kWin = ControlGames::GAMES_WIN;
constexpr int kLose = ControlGames::GAMES_LOSE;

// Frames of chosen lengths, so a countdown can land exactly on zero.
void framesOf(Driver& d, const std::vector<float>& seconds) {
    for (float s : seconds) d.engine().frame(s);
}

// ---- countdown label -----------------------------------------------------------------------

struct CountdownCase {
    const char* name;
    float timeExits;
    std::vector<float> frames;
    // Needs one entry for each frame, since the test walks both lists with the same index.
    std::vector<std::string> shows;  // after each frame
    size_t losesAfter;               // frame (1-based) that loses; 0: never
};

class Countdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(Countdown, ShowsTheSecondsLeftAndLosesAtZero) {
    const CountdownCase& c = GetParam();
    Driver d(blockOptions());
    ASSERT_TRUE(
        openBlock(d, "BlockTimers", {{"countdown", "ObjectTimeNew", "timeExits", c.timeExits}}))
        << d.loadErrorText();
    auto* label = d.get<eng::Label>("mTextTimes");
    EXPECT_EQ(label->text, "10.00s") << "what the level set, until the first frame of play";
    size_t played = d.audio().played().size();
    for (size_t i = 0; i < c.frames.size(); ++i) {
        d.engine().frame(c.frames[i]);
        EXPECT_EQ(label->text, c.shows[i]) << "after frame " << i + 1;
        // A loss lasts: with losesAfter 2, frame 1 must still be kPlay and frames 2 and 3 kLose.
        // With 0 this stays false throughout.
        bool lost = c.losesAfter && i + 1 >= c.losesAfter;
        EXPECT_EQ(ControlGames::inStatus, lost ? kLose : kPlay) << "after frame " << i + 1;
    }
    auto sounds = playedSince(d, played);
    // Counted over the whole run, so a countdown that lost again in each later frame would show up
    // here.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "wrong"), c.losesAfter ? 1 : 0);
}

// In ExactlyZeroLoses, 0.5 - 0.25 - 0.25 is exact in binary, so zero itself counts as run out. In
// NeverNegative, 0.05 is left after one frame and the next would give -0.2, which the label shows
// as 0.00s. In TinyRestShowsZeroWithoutLosing, 0.002 is left and prints as 0.00s, so the loss must
// depend on the time and not on the text.
INSTANTIATE_TEST_SUITE_P(
    Times, Countdown,
    ::testing::Values(
        CountdownCase{"TwoDecimals", 12.5f, {0, 0.005f, 1}, {"12.50s", "12.49s", "11.49s"}, 0},
        CountdownCase{"ExactlyZeroLoses", 0.5f, {0.25f, 0.25f}, {"0.25s", "0.00s"}, 2},
        CountdownCase{"NeverNegative", 0.3f, {0.25f, 0.25f, 0.25f}, {"0.05s", "0.00s", "0.00s"}, 2},
        CountdownCase{
            "ZeroAtStartLosesInTheFirstFrame", 0, {0.016f, 0.016f}, {"0.00s", "0.00s"}, 1},
        CountdownCase{"NegativeAtStart", -3, {0.016f}, {"0.00s"}, 1},
        CountdownCase{"TinyRestShowsZeroWithoutLosing", 0.252f, {0.25f}, {"0.00s"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class CountdownHeld : public ::testing::TestWithParam<int> {};

TEST_P(CountdownHeld, OutsidePlayItNeitherCountsNorLoses) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockTimers", {{"countdown", "ObjectTimeNew", "timeExits", 1}}))
        << d.loadErrorText();
    auto* label = d.get<eng::Label>("mTextTimes");
    framesOf(d, {0.5f});
    ASSERT_EQ(label->text, "0.50s");
    ControlGames::inStatus = GetParam();
    // Three seconds pass against the half second left, enough to lose if the status were ignored.
    framesOf(d, {0.5f, 0.5f, 2});
    EXPECT_EQ(label->text, "0.50s");
    EXPECT_EQ(ControlGames::inStatus, GetParam()) << "a won level cannot be lost";
    if (GetParam() != kPause) return;
    ControlGames::inStatus = kPlay;  // the panel closes: it goes on where it stood
    framesOf(d, {0.25f});
    EXPECT_EQ(label->text, "0.25s");
}

INSTANTIATE_TEST_SUITE_P(Statuses, CountdownHeld, ::testing::Values(kPause, kWin, kLose));

TEST(CountdownTimeScale, FrozenTimeHoldsIt) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockTimers", {{"countdown", "ObjectTimeNew", "timeExits", 1}}))
        << d.loadErrorText();
    d.engine().setTimeScale(0);
    d.seconds(5);
    // The text has gone from the screen's 10.00s to 1.00s, so frames still refresh the label, but
    // at scale 0 they take no time off.
    EXPECT_EQ(d.get<eng::Label>("mTextTimes")->text, "1.00s");
    EXPECT_EQ(ControlGames::inStatus, kPlay);
}

// ---- time bar ------------------------------------------------------------------------------

struct BarCase {
    const char* name;
    float timeExits, mScale;
    std::vector<float> frames;
    float height;  // vertical scale after the frames
};

class TimeBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(TimeBar, ShrinksWithTheTimeLeft) {
    const BarCase& c = GetParam();
    Driver d(blockOptions());
    // The 0.8 and the 3 are markers: neither is 1, which lets the test see which axes the bar
    // writes.
    ASSERT_TRUE(openBlock(d, "BlockTimers",
                          {{"timeBar", "ObjectTime", "timeExits", c.timeExits},
                           {"timeBar", "ObjectTime", "mScale", c.mScale},
                           {"timeBar", "", "scale", {0.8, 1, 3}}}))
        << d.loadErrorText();
    eng::GameObject* bar = d.find("timeBar");
    framesOf(d, c.frames);
    EXPECT_FLOAT_EQ(bar->scale().x, 0.8f) << "the width is left alone";
    EXPECT_FLOAT_EQ(bar->scale().y, c.height);
    // A height of 1 stands for a bar that was never written, as in the cases that start at or
    // below zero. A bar that is written gets z set to 1 along with y, so the patched 3 survives
    // just in untouched bars.
    bool changed = c.height != 1;
    EXPECT_FLOAT_EQ(bar->scale().z, changed ? 1.0f : 3.0f);
    EXPECT_EQ(ControlGames::inStatus, kPlay) << "running out ends nothing";
}

// Height is mScale * time left / timeExits, for example 2 * 7.5 / 10 = 1.5. With 1 second and
// frames of 0.4 the bar comes down to 0.2. The third frame would pass zero and writes nothing, so
// the bar stops at 0.2 and does not shrink to 0.
INSTANTIATE_TEST_SUITE_P(
    Times, TimeBar,
    ::testing::Values(BarCase{"QuarterGone", 10, 1, {2.5f}, 0.75f},
                      BarCase{"FollowsItsFullScale", 10, 2, {2.5f}, 1.5f},
                      BarCase{"RunsOutMidFrameKeepsItsLastHeight", 1, 1, {0.4f, 0.4f, 0.4f}, 0.2f},
                      BarCase{"AndNeverChangesAgain", 1, 1, {0.4f, 0.4f, 0.4f, 0.4f, 5}, 0.2f},
                      BarCase{"ZeroAtStartNeverChanges", 0, 1, {0.5f, 0.5f}, 1},
                      BarCase{"NegativeAtStartNeverChanges", -1, 1, {0.5f}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class TimeBarHeld : public ::testing::TestWithParam<int> {};

TEST_P(TimeBarHeld, OutsidePlayItStopsWhereItIs) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockTimers", {{"timeBar", "ObjectTime", "timeExits", 10}}))
        << d.loadErrorText();
    eng::GameObject* bar = d.find("timeBar");
    framesOf(d, {5});
    ControlGames::inStatus = GetParam();
    framesOf(d, {1, 1, 1});
    EXPECT_FLOAT_EQ(bar->scale().y, 0.5f);
    // The time is read as well, since a bar could stand still while its clock ran on.
    EXPECT_FLOAT_EQ(d.get<ObjectTime>("timeBar")->timeLeft(), 5);
}

INSTANTIATE_TEST_SUITE_P(Statuses, TimeBarHeld, ::testing::Values(kPause, kWin, kLose));

// ---- background ----------------------------------------------------------------------------

struct BackgroundCase {
    const char* name;
    int width, height;
    std::vector<float> startScale;
    std::vector<float> scale;  // expected
};

class Background : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(Background, FillsTheVisiblePlayField) {
    const BackgroundCase& c = GetParam();
    Driver d(blockOptions(c.width, c.height));
    ASSERT_TRUE(openBlock(d, "BlockBackground", {{"background", "", "scale", c.startScale}}))
        << d.loadErrorText();
    eng::GameObject* bg = d.find("background");
    // The tolerance covers expected values rounded to four decimals: 1920 / 1080 is 1.77777... and
    // is listed as 1.7778.
    EXPECT_NEAR(bg->scale().x, c.scale[0], 1e-4);
    EXPECT_NEAR(bg->scale().y, c.scale[1], 1e-4);
    EXPECT_FLOAT_EQ(bg->scale().z, c.scale[2]) << "the depth scale is kept";

    // The picture covers exactly the visible field, edge to edge.
    const eng::View& v = d.engine().view();
    eng::Vec2 size = d.get<eng::Image>("background")->drawSize();
    eng::Affine m = bg->worldMatrix();
    // Opposite corners of a picture centred on its object, taken into world space. This catches a
    // wrong position or picture size, which the scales alone would miss.
    eng::Vec2 lo = m.apply({-size.x / 2, -size.y / 2}), hi = m.apply({size.x / 2, size.y / 2});
    EXPECT_NEAR(lo.x, -v.worldHalfWidth(), 1e-3);
    EXPECT_NEAR(hi.x, v.worldHalfWidth(), 1e-3);
    EXPECT_NEAR(lo.y, -v.halfHeight, 1e-3);
    EXPECT_NEAR(hi.y, v.halfHeight, 1e-3);
}

// The x scale follows the aspect ratio, as in 2340 / 1080 = 2.1667, while y stays 2.
// StartsScaledStillFills begins at 2 by 0.5 and ends like a start at 1 by 1, so the fit replaces
// the old scale and does not multiply it.
INSTANTIATE_TEST_SUITE_P(
    Screens, Background,
    ::testing::Values(
        BackgroundCase{"Landscape16By9", 1920, 1080, {1, 1, 1}, {1.7778f, 2, 1}},
        BackgroundCase{"Phone19p5By9", 2340, 1080, {1, 1, 1}, {2.1667f, 2, 1}},
        BackgroundCase{"KeepsItsDepthScale", 1920, 1080, {1, 1, 0.5f}, {1.7778f, 2, 0.5f}},
        BackgroundCase{"StartsScaledStillFills", 1920, 1080, {2, 0.5f, 1}, {1.7778f, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
