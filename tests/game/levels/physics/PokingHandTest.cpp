/*
 * Opens the real screen GamesScene10 through a driver and checks a hand that patrols up and down,
 * pokes out to the right and comes back. Tests tap the poke button or call the hand, step frames,
 * then read its state, velocity and world position; limits get one physics step of slack because
 * the hand turns only after passing them. ControlGames::inStatus is static state shared by the
 * whole game, so tests write it after the screen is open and before stepping. Later tests hold
 * bottles at fixed heights to find when the level is won, play whole pokes, and load faulty hands
 * that must be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "game/core/ControlGames.h"
#include "game/levels/physics/ObjectHand.h"
#include "support/PhysicsRun.h"

using namespace physics_levels;

namespace {

// Kept as int because that is the parameter type of the status suites, whose name makers pass it
// to std::to_string.
constexpr int kPlay = ControlGames::GAMES_PLAY;
constexpr int kPause = ControlGames::GAMES_PAUSE;
constexpr int kWin = ControlGames::GAMES_WIN;
constexpr int kLose = ControlGames::GAMES_LOSE;
// Speed times this is how far a body moves in one physics step, and so how far the hand may
// overrun a limit.
constexpr float kStep = eng::PhysicsWorld::kStepSeconds;

// The hand of level 3 as its screen holds it; the bottles are parked far away (static) so
// that no poke ends the level unless a test wants it to.
struct Hand {
    // The driver owns the engine and so the objects that `hand` and `body` point at; neither
    // pointer may outlive it.
    Driver d{options()};
    ObjectHand* hand = nullptr;
    eng::RigidBody* body = nullptr;

    // Caller's patches go first and the bottles' are appended. GoogleTest's ASSERT macros cannot
    // be used in a constructor, so a failed load is recorded with ADD_FAILURE and leaves `hand`
    // null; each test must check that before using the fixture.
    explicit Hand(std::vector<Patch> patches = {}) {
        for (int i = 0; i < 3; ++i) {
            std::string b = "bottle" + std::to_string(i);
            // The bottles stand at x = -7, -6 and -5. Being static they cannot fall, so they stay
            // far above -2.6, the height below which a bottle wins the level.
            patches.push_back({b, "", "position", {-7.0 + i, 4.5}});
            patches.push_back({b, "RigidBody", "bodyType", "static"});
        }
        if (!openScreen(d, "GamesScene10", patches)) {
            ADD_FAILURE() << d.loadErrorText();
            return;
        }
        hand = d.get<ObjectHand>("hand");
        body = d.get<eng::RigidBody>("hand");
    }
    eng::Vec3 at() const { return hand->object().worldPosition(); }
    eng::Vec2 v() const { return body->getVelocity(); }
    // Frames until `done` holds (false after `seconds` without).
    template <class F>
    bool until(F done, double seconds = 10) {
        // Tests `done` before each frame, so a condition that already holds costs no time. The
        // default 10 seconds is 600 frames, and the last frame's result is still checked after the
        // loop.
        for (int f = 0; f < int(seconds * 60); ++f) {
            if (done()) return true;
            d.frames(1);
        }
        return done();
    }
    // A failed assertion leaves only this method; the calling test goes on with the failure
    // recorded.
    void poke() { ASSERT_TRUE(d.tapObject("btnPoke")); }
};

void expectVelocity(eng::Vec2 v, eng::Vec2 want, const char* when) {
    EXPECT_NEAR(v.x, want.x, 1e-4) << when;
    EXPECT_NEAR(v.y, want.y, 1e-4) << when;
}

TEST(Hand, StartsRisingAtItsPatrolSpeed) {
    Hand h;
    ASSERT_NE(h.hand, nullptr);
    EXPECT_EQ(h.hand->state(), ObjectHand::RISING);
    expectVelocity(h.v(), {0, h.hand->mSpeed}, "at the start");
    float y0 = h.at().y;
    h.d.seconds(0.2);
    // At a speed of 2.5, 0.2 s is a climb of 0.5. Physics moves in whole steps, so the result may
    // be off by one step's travel.
    EXPECT_NEAR(h.at().y - y0, h.hand->mSpeed * 0.2f, h.hand->mSpeed * kStep + 1e-3);
}

class HandPatrol : public ::testing::TestWithParam<int> {};

TEST_P(HandPatrol, TurnsWithinOneStepOfEachEndInEveryStatus) {
    Hand h;
    ASSERT_NE(h.hand, nullptr);
    ControlGames::inStatus = GetParam();
    // The extremes start outside the patrol's reach so that the first frame replaces both.
    float top = -100, bottom = 100, travel = h.hand->mSpeed * kStep, x = h.at().x;
    int turns = 0, was = h.hand->state();
    // Eight seconds is about 3.6 round trips of 2.2 s (2 * 2.75 / 2.5), or some seven turns;
    // asking for five leaves room for where the hand starts.
    for (int f = 0; f < 60 * 8; ++f) {
        h.d.frames(1);
        top = std::max(top, h.at().y);
        bottom = std::min(bottom, h.at().y);
        turns += h.hand->state() != was;
        was = h.hand->state();
        EXPECT_NEAR(h.at().x, x, 1e-4) << "the patrol is vertical";
    }
    // Strict on the inner side, since the hand must pass the limit before it turns, and bounded on
    // the outer side by one step, so a turn that came late would fail.
    EXPECT_GT(top, h.hand->yMax);
    EXPECT_LE(top, h.hand->yMax + travel + 1e-4);
    EXPECT_LT(bottom, h.hand->yMin);
    EXPECT_GE(bottom, h.hand->yMin - travel - 1e-4);
    EXPECT_GE(turns, 5) << "about 2.2 s a round trip";
    EXPECT_EQ(ControlGames::inStatus, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Statuses, HandPatrol, ::testing::Values(kPlay, kPause, kWin, kLose),
                         [](const auto& info) { return "Status" + std::to_string(info.param); });

struct PokeCase {
    const char* name;
    int leaves;  // the patrol state the poke starts from
};

class HandPoke : public ::testing::TestWithParam<PokeCase> {};

TEST_P(HandPoke, GoesRightAtItsHeightComesBackAndResumesItsPatrol) {
    Hand h;
    ASSERT_NE(h.hand, nullptr);
    const int leaves = GetParam().leaves;
    // Waits for the middle of the patrol, so that the step or so of patrol after the return cannot
    // reach an end and flip the state. With limits 0.25 and 3.0 the band is 1.325 to 1.925, many
    // frames wide at this speed, so it cannot be skipped.
    ASSERT_TRUE(h.until([&] {
        float mid = (h.hand->yMin + h.hand->yMax) / 2;
        return h.hand->state() == leaves && std::abs(h.at().y - mid) < 0.3f;
    }));
    // Taken before the tap, because it carries the patrol's direction: up when rising, down when
    // sinking.
    eng::Vec2 before = h.v();
    h.poke();
    ASSERT_EQ(h.hand->state(), ObjectHand::POKING);
    const float height = h.at().y, speed = h.hand->mSpeed;
    expectVelocity(h.v(), {2 * speed, 0}, "poking");

    ASSERT_TRUE(h.until([&] { return h.hand->state() != ObjectHand::POKING; }));
    EXPECT_EQ(h.hand->state(), ObjectHand::RETURNING);
    expectVelocity(h.v(), {-speed, 0}, "returning");
    EXPECT_GT(h.at().x, h.hand->xMax);
    // The way out runs at twice the speed, so one step overruns by twice as much as on patrol.
    EXPECT_LE(h.at().x, h.hand->xMax + 2 * speed * kStep + 1e-4);
    EXPECT_NEAR(h.at().y, height, 1e-4) << "a poke keeps its height";

    // The way back from 3.2 to -4.5 is 7.7 units, about 3.1 s at 2.5, well inside the 10 s that
    // until() allows.
    ASSERT_TRUE(h.until([&] { return h.hand->state() != ObjectHand::RETURNING; }));
    EXPECT_EQ(h.hand->state(), leaves);
    expectVelocity(h.v(), before, "back on patrol");
    EXPECT_LT(h.at().x, h.hand->xMin);
    EXPECT_GE(h.at().x, h.hand->xMin - speed * kStep - 1e-4);
    EXPECT_NEAR(h.at().y, height, speed * kStep + 1e-4) << "at most one step on its patrol";
}

INSTANTIATE_TEST_SUITE_P(Patrols, HandPoke,
                         ::testing::Values(PokeCase{"Rising", ObjectHand::RISING},
                                           PokeCase{"Sinking", ObjectHand::SINKING}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the POKE! button ----------------------------------------------------------------------

TEST(PokeButton, DuringAPokeClicksAndChangesNothing) {
    Hand h;
    ASSERT_NE(h.hand, nullptr);
    h.poke();
    // Ten frames at double speed carry the hand less than one unit, so the second tap falls in the
    // middle of the way out.
    h.d.frames(10);
    eng::Vec3 at = h.at();
    // Marked after the first tap, so that only the second tap's sounds are counted.
    size_t mark = soundMark(h.d);
    h.poke();
    EXPECT_EQ(playedSince(h.d, mark), std::vector<std::string>{"button"});
    EXPECT_EQ(h.hand->state(), ObjectHand::POKING);
    expectVelocity(h.v(), {2 * h.hand->mSpeed, 0}, "still the first poke");
    EXPECT_NEAR(h.at().y, at.y, 1e-4);
}

TEST(PokeButton, AfterStopHandClicksAndTheHandStaysPut) {
    Hand h;
    ASSERT_NE(h.hand, nullptr);
    h.d.seconds(0.5);
    // The way a screen's control would call it: by name, through the class's handlers.
    const eng::HandlerInfo* stop = h.hand->classInfo()->handler("stopHand");
    ASSERT_NE(stop, nullptr) << "stopHand must be bindable";
    stop->call(*h.hand, 0);
    EXPECT_EQ(h.hand->state(), ObjectHand::STOPPED);
    eng::Vec3 at = h.at();
    size_t mark = soundMark(h.d);
    h.poke();
    // Longer than a 2.2 s round trip and not a multiple of it, so a hand that still patrolled
    // would not end up back at the same height by chance.
    h.d.seconds(3);
    EXPECT_EQ(playedSince(h.d, mark), std::vector<std::string>{"button"});
    EXPECT_EQ(h.hand->state(), ObjectHand::STOPPED);
    EXPECT_NEAR(h.at().x, at.x, 1e-4);
    EXPECT_NEAR(h.at().y, at.y, 1e-4);
}

TEST(PokeButton, StopHandOutsidePlayDoesNothing) {
    Hand h;
    ASSERT_NE(h.hand, nullptr);
    // stopHand acts only in play; in any other status both state and velocity must come through
    // untouched.
    ControlGames::inStatus = kPause;
    h.hand->stopHand();
    EXPECT_EQ(h.hand->state(), ObjectHand::RISING);
    expectVelocity(h.v(), {0, h.hand->mSpeed}, "still patrolling");
}

class PokeOutsidePlay : public ::testing::TestWithParam<int> {};

TEST_P(PokeOutsidePlay, IsSilentAndTheHandPatrolsOn) {
    Hand h;
    ASSERT_NE(h.hand, nullptr);
    ControlGames::inStatus = GetParam();
    size_t mark = soundMark(h.d);
    h.poke();
    // Unlike a tap during a poke, which still clicks, a tap outside play makes no sound at all.
    EXPECT_TRUE(playedSince(h.d, mark).empty());
    EXPECT_EQ(h.hand->state(), ObjectHand::RISING);
    EXPECT_NEAR(h.v().x, 0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Statuses, PokeOutsidePlay, ::testing::Values(kPause, kWin, kLose),
                         [](const auto& info) { return "Status" + std::to_string(info.param); });

// A screen without a hand tagged "hand" is refused at load; a hand gone during play leaves
// POKE! a button that only clicks.
TEST(PokeButton, WithNoHandOnTheScreenOnlyClicks) {
    Hand h;
    ASSERT_NE(h.hand, nullptr);
    // Once the object is destroyed, h.hand and h.body must not be used again. poke() still works
    // because it finds the button by name through the driver.
    h.d.engine().destroy(&h.hand->object());
    h.d.frames(1);
    size_t mark = soundMark(h.d);
    h.poke();
    h.d.frames(2);
    EXPECT_EQ(playedSince(h.d, mark), std::vector<std::string>{"button"});
}

// ---- bottles -------------------------------------------------------------------------------

struct BottleCase {
    const char* name;
    float y0, y1;  // heights of two bottles held still
    int status;
    bool wins;
};

class BottleHeight : public ::testing::TestWithParam<BottleCase> {};

TEST_P(BottleHeight, TheFirstBelowMinusTwoPointSixWinsOnce) {
    const BottleCase& c = GetParam();
    Driver d(options());
    // Static bodies hold the bottles exactly at the case's heights, so the result depends on
    // position alone. The third is frozen where the screen puts it, so that it cannot fall and win
    // by itself.
    ASSERT_TRUE(openScreen(d, "GamesScene10",
                           {{"bottle0", "", "position", {5, c.y0}},
                            {"bottle0", "RigidBody", "bodyType", "static"},
                            {"bottle1", "", "position", {6, c.y1}},
                            {"bottle1", "RigidBody", "bodyType", "static"},
                            {"bottle2", "RigidBody", "bodyType", "static"}}))
        << d.loadErrorText();
    ControlGames::inStatus = c.status;
    size_t mark = soundMark(d);
    d.frames(1);
    EXPECT_EQ(ControlGames::inStatus, c.wins ? kWin : c.status) << "decided on the first frame";
    // Further frames with the bottles still low would show a second win: one "pass" and one
    // GameWins object are expected even when two bottles are below.
    d.frames(5);
    EXPECT_EQ(countPlayed(d, mark, "pass"), c.wins ? 1 : 0);
    EXPECT_EQ(named(d, "GameWins").size(), c.wins ? 1u : 0u);
}

// The comparison is strict: -2.6 itself does not win, -2.61 does.
INSTANTIATE_TEST_SUITE_P(
    Heights, BottleHeight,
    ::testing::Values(BottleCase{"RestingAboveDoesNotWin", -2.5f, -2.5f, kPlay, false},
                      BottleCase{"AtTheLineDoesNotWin", -2.6f, 0.7f, kPlay, false},
                      BottleCase{"JustBelowWins", -2.61f, 0.7f, kPlay, true},
                      BottleCase{"TwoBelowWinOnce", -3, -3.2f, kPlay, true},
                      BottleCase{"BelowWhilePausedWaits", -3, 0.7f, kPause, false},
                      BottleCase{"BelowAfterALossIsNoWin", -3, 0.7f, kLose, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bottle, BelowWhilePausedWinsOnTheFirstFrameOfPlay) {
    Driver d(options());
    ASSERT_TRUE(openScreen(
        d, "GamesScene10",
        {{"bottle0", "", "position", {5, -3}}, {"bottle0", "RigidBody", "bodyType", "static"}}))
        << d.loadErrorText();
    ControlGames::inStatus = kPause;
    // Half a second with a bottle already low. The height is looked at anew in play, not only at
    // the moment of crossing, so the win comes as soon as the status changes.
    d.frames(30);
    ASSERT_EQ(ControlGames::inStatus, kPause);
    ControlGames::inStatus = kPlay;
    d.frames(1);
    EXPECT_EQ(ControlGames::inStatus, kWin);
}

// ---- the level -----------------------------------------------------------------------------

// Pokes when the hand is at `height` on its way down; returns whether the level was won.
bool pokeAt(float height) {
    Driver d(options());
    // A screen that fails to open also counts as not won; the callers that expect a win would
    // expose it.
    if (!openScreen(d, "GamesScene10")) return false;
    auto* hand = d.get<ObjectHand>("hand");
    // Up to 10 seconds, several round trips, to catch the hand on its way down. The state is
    // tested as well as the height, because a rising hand passes the same heights.
    for (int f = 0; f < 600; ++f) {
        if (hand->state() == ObjectHand::SINKING && hand->object().worldPosition().y < height)
            break;
        d.frames(1);
    }
    d.tapObject("btnPoke");
    // Time for the hand to travel out and for the bottles it hits to fall below the line.
    d.seconds(5);
    return ControlGames::inStatus == kWin;
}

TEST(Level3, APokeAtBottleHeightSpillsThemAndOneAboveMisses) {
    EXPECT_TRUE(pokeAt(0.4f)) << "low on the bottles";
    EXPECT_TRUE(pokeAt(1.2f)) << "at their shoulders";
    // 2.9 lies just under the patrol's top of 3.0, so this poke leaves right after the turn.
    EXPECT_FALSE(pokeAt(2.9f)) << "over their caps";
}

TEST(Level3, AGoodPokeSpillsAllThreeBottles) {
    Driver d(options());
    ASSERT_TRUE(openScreen(d, "GamesScene10")) << d.loadErrorText();
    auto* hand = d.get<ObjectHand>("hand");
    ASSERT_TRUE(framesUntil(
        d,
        [&] {
            return hand->state() == ObjectHand::SINKING && hand->object().worldPosition().y < 0.5f;
        },
        600, "the hand sinking below 0.5"));
    ASSERT_TRUE(d.tapObject("btnPoke"));
    // The first bottle below the line already wins the level, so inStatus would not tell whether
    // the others fell; each height is checked instead.
    d.seconds(5);
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(d.find("bottle" + std::to_string(i))->worldPosition().y, -2.6f) << i;
}

struct HandRefusal {
    const char* name;
    std::vector<Patch> patches;
    const char* field;
    const char* says;
};

class HandScreenRefusal : public ::testing::TestWithParam<HandRefusal> {};

TEST_P(HandScreenRefusal, TheScreenDoesNotLoadAndTheErrorNamesTheField) {
    Driver d(options());
    EXPECT_FALSE(openScreen(d, "GamesScene10", GetParam().patches));
    EXPECT_TRUE(d.loadErrorAt("hand", GetParam().field, GetParam().says)) << d.loadErrorText();
    // One fault must give one error, without others following from it.
    EXPECT_EQ(d.engine().loadErrors().size(), 1u) << d.loadErrorText();
}

// Builds the hand's full component list and copies all but the named type, keeping the order. A
// type that is not in the list leaves all four.
nlohmann::json handWithout(const std::string& type) {
    nlohmann::json parts = {{{"type", "Image"}, {"sprite", "Lv1/10_5"}, {"size", {2.0, 1.2}}},
                            {{"type", "RigidBody"}, {"bodyType", "kinematic"}},
                            {{"type", "BoxCollider"}, {"size", {1.36, 0.76}}, {"touchable", false}},
                            {{"type", "ObjectHand"},
                             {"xMax", 3.2},
                             {"xMin", -4.5},
                             {"yMin", 0.25},
                             {"yMax", 3.0},
                             {"mSpeed", 2.5}}};
    nlohmann::json out = nlohmann::json::array();
    for (auto& p : parts)
        if (p["type"] != type) out.push_back(p);
    return out;
}

// A null patch takes the field's value away; the load must then fail and not go on with a default.
INSTANTIATE_TEST_SUITE_P(
    Faults, HandScreenRefusal,
    ::testing::Values(
        HandRefusal{"NoBody",
                    {{"hand", "", "components", handWithout("RigidBody")}},
                    "mRigid",
                    "RigidBody"},
        HandRefusal{"NoSpeed", {{"hand", "ObjectHand", "mSpeed", nullptr}}, "mSpeed", ""},
        HandRefusal{"NoTopOfThePatrol", {{"hand", "ObjectHand", "yMax", nullptr}}, "yMax", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
