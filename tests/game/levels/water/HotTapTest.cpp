/*
 * Follows a hot tap through its timed effects: touching it starts the water, then the steam, then
 * a slow fade-in of the answer. Sink opens the screen and measures game time from the touch, so
 * tests can stop just before and just after each step. Other tests cover repeated touches, touches
 * outside play, the slowed clock under the hint panel, a replay in mid-sequence and an answer
 * without a sprite. The last one enters the code and wins the level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/ControlGames.h"
#include "game/levels/water/Object27.h"
#include "support/PhysicsRun.h"

using namespace physics_levels;

namespace {

constexpr int kPlay = ControlGames::GAMES_PLAY;

// Level 20 from the moment its hot tap is touched.
struct Sink {
    Driver d{options()};
    Object27* tap = nullptr;
    double touchedAt = 0;

    // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed load is recorded and
    // `tap` stays null. Tests must check `tap` before doing anything else.
    explicit Sink(std::vector<Patch> patches = {}) {
        if (!openScreen(d, "GamesScene27", patches)) {
            ADD_FAILURE() << d.loadErrorText();
            return;
        }
        tap = d.get<Object27>("hotTap");
    }
    void touch() {
        ASSERT_TRUE(d.tapObject("hotTap"));
        // Moves the origin back by 2/60 s, about 0.033 s, so that the times given to at() count
        // from the press itself and not from the return of tapObject.
        touchedAt = now() - 2.0 / 60;  // the press landed two frames ago
    }
    // Game time, not real time: it crawls while the hint panel is open, and at() then needs many
    // more frames for the same span.
    double now() { return d.engine().time().now; }
    // Runs frames until `s` scaled seconds have passed since the touch.
    void at(double s) {
        while (now() - touchedAt < s - 1e-6) d.frames(1);
    }
    bool water() const { return d.find("mWater")->activeInHierarchy(); }
    // Only active objects count, since one named mSmoke may exist while switched off. Each bool
    // adds 0 or 1 to the sum.
    size_t steams() {
        size_t n = 0;
        for (auto* o : named(d, "mSmoke")) n += o->activeInHierarchy();
        return n;
    }
    float alpha() const { return d.get<eng::Image>("mAnswer")->color.a / 255.0f; }
};

TEST(HotTap, RunsTheWaterThenTheSteamThenFadesInTheAnswer) {
    Sink s;
    ASSERT_NE(s.tap, nullptr);
    ASSERT_EQ(ControlGames::inButton, 0);
    size_t mark = soundMark(s.d);
    s.touch();
    EXPECT_EQ(playedSince(s.d, mark), std::vector<std::string>{"water_run"});
    EXPECT_FLOAT_EQ(s.d.find("hotTap")->rotation(), -45);
    EXPECT_EQ(ControlGames::inButton, 1);

    // The pairs of times close in on each step from both sides: water at 0.5 s, steam at 1 s.
    s.at(0.45);
    EXPECT_FALSE(s.water());
    s.at(0.55);
    EXPECT_TRUE(s.water());
    s.at(0.95);
    EXPECT_EQ(s.steams(), 0u);
    s.at(1.05);
    ASSERT_EQ(s.steams(), 1u);
    for (auto* o : named(s.d, "mSmoke"))
        if (o->activeInHierarchy()) {
            EXPECT_NEAR(o->worldPosition().x, 0, 1e-4) << "below the faucet, wherever the tap is";
            EXPECT_NEAR(o->worldPosition().y, -1, 1e-4);
        }
    s.at(2.0);
    EXPECT_LT(s.alpha(), 0.02f);
    // The fade runs evenly from 2 s to 5 s, so at 3.5 s it is (3.5 - 2) / 3 = 0.5 of the way.
    s.at(3.5);
    EXPECT_NEAR(s.alpha(), 0.5f, 0.02f);
    s.at(5.02);
    EXPECT_FLOAT_EQ(s.alpha(), 1.0f);
    s.at(9);
    EXPECT_FLOAT_EQ(s.alpha(), 1.0f) << "it stays";
    EXPECT_EQ(s.steams(), 1u) << "one steam only";
    eng::Color c = s.d.get<eng::Image>("mAnswer")->color;
    EXPECT_EQ(c.r + c.g + c.b, 3 * 255) << "a white tint: the sprite carries the colours";
}

TEST(HotTap, ASecondTouchEvenBeforeTheWaterDoesNothing) {
    Sink s;
    ASSERT_NE(s.tap, nullptr);
    s.touch();
    // Taken after the first touch, so its "water_run" is left out and any sound found later would
    // come from the second.
    size_t mark = soundMark(s.d);
    ASSERT_TRUE(s.d.tapObject("hotTap"));
    EXPECT_FALSE(s.water());
    s.at(6);
    EXPECT_TRUE(playedSince(s.d, mark).empty());
    EXPECT_EQ(s.steams(), 1u);
    EXPECT_FLOAT_EQ(s.alpha(), 1.0f);
}

class TapOutsidePlay : public ::testing::TestWithParam<int> {};

TEST_P(TapOutsidePlay, IsSilentAndStartsNothing) {
    Sink s;
    ASSERT_NE(s.tap, nullptr);
    ControlGames::inStatus = GetParam();
    size_t mark = soundMark(s.d);
    ASSERT_TRUE(s.d.tapObject("hotTap"));
    // Long enough for the water, due half a second after a touch that counts, to have shown
    // itself.
    s.d.seconds(3);
    EXPECT_TRUE(playedSince(s.d, mark).empty());
    EXPECT_EQ(ControlGames::inButton, 0);
    EXPECT_FALSE(s.water());
    EXPECT_FLOAT_EQ(s.d.find("hotTap")->rotation(), 0);
}

INSTANTIATE_TEST_SUITE_P(Statuses, TapOutsidePlay,
                         ::testing::Values(ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN,
                                           ControlGames::GAMES_LOSE),
                         [](const auto& info) { return "Status" + std::to_string(info.param); });

TEST(HotTap, UnderTheHintPanelEveryStepComesFiftyTimesSlowerAndNoneIsLost) {
    Sink s;
    ASSERT_NE(s.tap, nullptr);
    s.touch();
    ASSERT_TRUE(s.d.tapObject("buttonHint"));
    ASSERT_EQ(ControlGames::inStatus, ControlGames::GAMES_PAUSE);
    double scaled = s.now() - s.touchedAt;  // about 0.05 s when the panel took over
    // 0.5 s of game time at 0.02 take 25 real seconds.
    s.d.seconds((0.5 - scaled) * 50 - 1);
    EXPECT_FALSE(s.water());
    s.d.seconds(2);
    EXPECT_TRUE(s.water());
    // Steam is due at 1 s of game time, another 25 real seconds away at this speed.
    EXPECT_EQ(s.steams(), 0u);
    ASSERT_TRUE(s.d.tapObject("PanelCancel"));
    ASSERT_EQ(ControlGames::inStatus, kPlay);
    s.at(5.1);
    EXPECT_EQ(s.steams(), 1u);
    EXPECT_FLOAT_EQ(s.alpha(), 1.0f);
}

TEST(HotTap, AReplayRightAfterTheTouchOpensADryScreen) {
    Sink s;
    ASSERT_NE(s.tap, nullptr);
    s.touch();
    // The water is still pending at 0.1 s, so the replay leaves the old screen with all of its
    // steps outstanding.
    s.at(0.1);
    ASSERT_TRUE(s.d.tapObject("buttonReplay"));
    s.d.seconds(0.4);
    ASSERT_EQ(s.d.scene(), "GamesScene27");
    ASSERT_EQ(ControlGames::inButton, 0) << "the new tap is ready again";
    // Past the times for water and steam and into the fade, so a step carried over from the old
    // screen would show up below.
    s.d.seconds(3);
    EXPECT_FALSE(s.water());
    EXPECT_EQ(s.steams(), 0u);
    EXPECT_FLOAT_EQ(s.alpha(), 0.0f);
}

TEST(HotTap, AnAnswerWithoutASpriteIsRefusedAtTheTap) {
    // Uses a bare Driver because Sink would report the expected load failure as a test failure.
    // The fault is in mAnswer's image, but the error is looked for at hotTap, which refers to it.
    Driver d(options());
    EXPECT_FALSE(openScreen(d, "GamesScene27", {{"mAnswer", "Image", "sprite", nullptr}}));
    EXPECT_TRUE(d.loadErrorAt("hotTap", "mAnswer", "sprite")) << d.loadErrorText();
    EXPECT_EQ(d.engine().loadErrors().size(), 1u) << d.loadErrorText();
}

TEST(Level20, TheCodeOnTheMirrorOpensTheCabinet) {
    Sink s;
    ASSERT_NE(s.tap, nullptr);
    s.touch();
    s.at(5.1);
    // Each digit is entered by tapping its own text as many times as its value, 6 + 2 + 9 + 4 = 21
    // taps in all.
    const std::vector<int> code = {6, 2, 9, 4};  // as drawn in Lv1/27_1
    for (int i = 0; i < 4; ++i)
        for (int n = 0; n < code[size_t(i)]; ++n)
            ASSERT_TRUE(s.d.tapObject("arrObjText" + std::to_string(i)));
    s.d.frames(2);
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_WIN);
}

}  // namespace
