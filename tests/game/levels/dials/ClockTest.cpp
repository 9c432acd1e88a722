#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/ControlGames.h"
#include "game/levels/dials/Scene48.h"
#include "support/LevelRun.h"

namespace {

using Sounds = std::vector<std::string>;

// The direction a hand points in, from the clock's centre to its tip, as a unit vector (the
// clock may be drawn at any scale).
eng::Vec2 pointing(eng::GameObject& hand) {
    eng::Vec2 o = hand.worldMatrix().apply({0, 0}), tip = hand.worldMatrix().apply({0, 1});
    float length = std::hypot(tip.x - o.x, tip.y - o.y);
    return {(tip.x - o.x) / length, (tip.y - o.y) / length};
}

// Brings an angle into 0 up to 360 so that equal directions compare equal. fmod keeps the sign, so
// -30 stays -30 and becomes 330, while 390 becomes 30.
float normalised(float deg) {
    float r = std::fmod(deg, 360.0f);
    return r < 0 ? r + 360 : r;
}

class HandRound : public ::testing::TestWithParam<const char*> {};

// One hand tapped all the way round: at each position it points where the clock says and a
// tap on it there turns it on.
TEST_P(HandRound, PointsAtItsPositionAndTwelveTapsBringItBack) {
    const std::string name = GetParam();
    LevelRun run(41);
    auto& clock = run.puzzle<Scene48>("Scene48");
    eng::GameObject& hand = *run.d.find(name);
    auto at = [&] { return name == "mHour" ? clock.hourAt() : clock.minuteAt(); };
    for (int p = 0; p < Scene48::kPositions; ++p) {
        EXPECT_EQ(at(), p);
        // Clockwise is negative, 30 degrees a position: at 3 the hand stands at -90, which is the
        // same as 270.
        EXPECT_NEAR(normalised(hand.worldRotation()), normalised(-30.0f * float(p)), 1e-3f) << p;
        eng::Vec2 dir = pointing(hand);
        // At 3 and 9 the hand must really lie flat to the right or left, which checks the drawn
        // direction apart from the angle.
        if (p == 3 || p == 9) {
            EXPECT_NEAR(dir.x, p == 3 ? 1 : -1, 1e-4f) << "at " << p;
            EXPECT_NEAR(dir.y, 0, 1e-4f) << "at " << p;
        }
        // The tap comes after the checks, so the twelfth one is made at position 11 and its result
        // is checked after the loop.
        run.tap(name);
    }
    EXPECT_EQ(at(), 0) << "twelve taps go all the way round";
    EXPECT_EQ(run.newSounds(), Sounds(12, "button"));
}

// The strings are object names in the scene, and the test also uses them to choose between hourAt
// and minuteAt.
INSTANTIATE_TEST_SUITE_P(Hands, HandRound, ::testing::Values("mHour", "mMinus"));

// With the hands at any two positions, lying on each other or not, a tap on either reaches
// the hand it was meant for. Paused, so that the taps only flag the hands.
TEST(Clock, ATapReachesTheIntendedHandInEveryPairOfPositions) {
    LevelRun run(41);
    auto& hour = *run.d.get<Object48>("mHour");
    auto& minute = *run.d.get<Object48>("mMinus");
    ControlGames::inStatus = ControlGames::GAMES_PAUSE;
    for (int h = 0; h < Scene48::kPositions; ++h)
        for (int m = 0; m < Scene48::kPositions; ++m) {
            hour.setRotated(h);
            minute.setRotated(m);
            run.d.frames(1);
            run.tap("mHour");
            // Both flags are tested, so a tap that reached the wrong hand fails, and so does one
            // that reached both.
            EXPECT_TRUE(hour.isUpdate && !minute.isUpdate) << "hour tap at " << h << ", " << m;
            // While paused nothing turns the hands or uses up the flags, so they are cleared here;
            // otherwise the next tap would find the old one still set.
            hour.isUpdate = minute.isUpdate = false;
            run.tap("mMinus");
            EXPECT_TRUE(minute.isUpdate && !hour.isUpdate) << "minute tap at " << h << ", " << m;
            hour.isUpdate = minute.isUpdate = false;
        }
}

struct Taps {
    const char* name;
    std::string order;  // h: the hour hand, m: the minute hand
};

void PrintTo(const Taps& t, std::ostream* os) {
    *os << t.name;
}

class NineAndNine : public ::testing::TestWithParam<Taps> {};

// Nine taps on each hand win whatever their order. The win is denied before every tap, so stopping
// at nine with one hand while the other is still short must not count.
TEST_P(NineAndNine, WinOnTheLastTapOnly) {
    LevelRun run(41);
    const std::string& order = GetParam().order;
    // A mistyped order would end with the hands elsewhere, so the length is checked before it is
    // played.
    ASSERT_EQ(order.size(), 18u);
    auto hand = [&](size_t i) { return order[i] == 'h' ? "mHour" : "mMinus"; };
    // Stops one short of the end, after 17 taps, because the last touch is made by hand below.
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_FALSE(run.won()) << "won after " << i << " taps";
        run.tap(hand(i));
    }
    EXPECT_FALSE(run.won());
    // The last touch by hand, frame by frame: the note goes in the frame after the win.
    eng::Vec2 at = run.d.input().centreOnScreen(*run.d.find(hand(order.size() - 1)));
    run.d.input().down(at);
    run.d.frames(1);
    EXPECT_TRUE(run.won());
    EXPECT_TRUE(run.d.find("mNote")->activeSelf());
    run.d.frames(1);
    EXPECT_FALSE(run.d.find("mNote")->activeSelf());
    run.d.input().up(at);
    // One sound for each of the 18 turns, then a single "pass", even though another frame has run
    // since the win.
    Sounds expected(18, "button");
    expected.push_back("pass");
    EXPECT_EQ(run.newSounds(), expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, NineAndNine,
                         ::testing::Values(Taps{"HourFirst", "hhhhhhhhhmmmmmmmmm"},
                                           Taps{"MinuteFirst", "mmmmmmmmmhhhhhhhhh"},
                                           Taps{"Alternating", "hmhmhmhmhmhmhmhmhm"},
                                           Taps{"Mixed", "mmhhhmhmmhhmmhmhmh"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only one hand turns per frame and the hour hand goes first. The minute hand's flag must survive
// that frame, or its touch would be lost.
TEST(Clock, BothHandsTouchedBeforeAFrameTurnTheHourNowAndTheMinuteNext) {
    LevelRun run(41);
    auto& clock = run.puzzle<Scene48>("Scene48");
    run.d.get<Object48>("mHour")->onTouchDown({});
    run.d.get<Object48>("mMinus")->onTouchDown({});
    run.d.frames(1);
    EXPECT_EQ(clock.hourAt(), 1);
    EXPECT_EQ(clock.minuteAt(), 0);
    run.d.frames(1);
    EXPECT_EQ(clock.minuteAt(), 1);
    EXPECT_EQ(run.newSounds(), (Sounds{"button", "button"}));
}

struct Gate {
    const char* name;
    int status;
    // The first number also serves as the count of sounds expected, as each turn plays one.
    int turnedAtOnce, turnedOnResume;  // minute position after the tap, and after play resumes
};

void PrintTo(const Gate& g, std::ostream* os) {
    *os << g.name;
}

class HandGate : public ::testing::TestWithParam<Gate> {};

TEST_P(HandGate, ATouchIsHeardInAnyStateButTurnsOnlyInPlay) {
    const Gate& g = GetParam();
    LevelRun run(41);
    auto& clock = run.puzzle<Scene48>("Scene48");
    // Empties the log so that the "Touch Here" found later can only come from this tap.
    run.d.clearLogs();
    ControlGames::inStatus = g.status;
    run.tap("mMinus");
    run.d.frames(3);
    EXPECT_TRUE(run.d.logged("Touch Here"));
    EXPECT_EQ(clock.minuteAt(), g.turnedAtOnce);
    EXPECT_EQ(run.newSounds(), Sounds(size_t(g.turnedAtOnce), "button"));
    // The won state is excused here because the note leaves with the win; the last test covers
    // that.
    EXPECT_TRUE(run.d.find("mNote")->activeSelf() || g.status == ControlGames::GAMES_WIN);
    if (g.status == ControlGames::GAMES_PAUSE) {
        ControlGames::inStatus = ControlGames::GAMES_PLAY;
        run.d.frames(1);
    }
    EXPECT_EQ(clock.minuteAt(), g.turnedOnResume);
}

// A touch made while paused is kept and turns the hand on resuming, so it goes from 0 to 1. In the
// won state the hand stays at 0.
INSTANTIATE_TEST_SUITE_P(States, HandGate,
                         ::testing::Values(Gate{"Playing", ControlGames::GAMES_PLAY, 1, 1},
                                           Gate{"Paused", ControlGames::GAMES_PAUSE, 0, 1},
                                           Gate{"Won", ControlGames::GAMES_WIN, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The status is set by hand, with no hand at nine, so the note must depend on the status and not
// on the positions.
TEST(Clock, TheNoteStaysWhilePausedAndGoesOnlyWithTheWin) {
    LevelRun run(41);
    ControlGames::inStatus = ControlGames::GAMES_PAUSE;
    run.d.frames(5);
    EXPECT_TRUE(run.d.find("mNote")->activeSelf());
    ControlGames::inStatus = ControlGames::GAMES_WIN;
    run.d.frames(1);
    EXPECT_FALSE(run.d.find("mNote")->activeSelf());
}

}  // namespace
