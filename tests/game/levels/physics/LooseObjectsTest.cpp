/*
 * Opens the ball, car and cover screens through a Driver, patches single fields to set up a
 * situation, runs frames and then reads back status, sounds, spawned objects and body velocities.
 * The status is the static ControlGames::inStatus, which the game code and the tests share, so a
 * test that needs a status other than play sets it after opening the screen. Sound checks compare
 * against a mark taken before the action under test. Heights at the limits are tested with static
 * bodies, which gravity cannot move, and separate tests let the objects really fall.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/levels/physics/ObjectCar.h"
#include "support/PhysicsRun.h"

using namespace physics_levels;

namespace {

constexpr int kPlay = ControlGames::GAMES_PLAY;
constexpr int kPause = ControlGames::GAMES_PAUSE;
constexpr int kWin = ControlGames::GAMES_WIN;
constexpr int kLose = ControlGames::GAMES_LOSE;

// Used only to build test names; a value that is not play, pause or win comes out as "Lost".
std::string statusName(int s) {
    return s == kPlay ? "Playing" : s == kPause ? "Paused" : s == kWin ? "Won" : "Lost";
}

// ---- ball ----------------------------------------------------------------------------------

struct BallHeight {
    const char* name;
    float y;
    int status;
    bool loses;
};

class BallOutOfView : public ::testing::TestWithParam<BallHeight> {};

TEST_P(BallOutOfView, LosesOnceWhenBelowTheFieldWhilePlaying) {
    const BallHeight& c = GetParam();
    Driver d(options());
    // A static ball holds its height, so the edge itself can be tested.
    ASSERT_TRUE(openScreen(
        d, "PhysicsBall",
        {{"ball", "", "position", {0, c.y}}, {"ball", "RigidBody", "bodyType", "static"}}))
        << d.loadErrorText();
    ControlGames::inStatus = c.status;
    size_t mark = soundMark(d);
    // Ten frames rather than one: the ball stays below the edge throughout, so a loss repeated per
    // frame would raise the count of "wrong" above 1.
    d.frames(10);
    EXPECT_EQ(ControlGames::inStatus, c.loses ? kLose : c.status);
    EXPECT_EQ(countPlayed(d, mark, "wrong"), c.loses ? 1 : 0);
    EXPECT_EQ(named(d, "GameLose").size(), c.loses ? 1u : 0u);
    EXPECT_EQ(ControlData::mLevel, 1) << "a loss records nothing";
}

// The limit itself is still in play: -10 stays and -10.01 loses. The two cases at -12 are well
// below it and show that status alone holds the loss back.
INSTANTIATE_TEST_SUITE_P(Heights, BallOutOfView,
                         ::testing::Values(BallHeight{"AtTheEdgeStays", -10, kPlay, false},
                                           BallHeight{"JustBelowLoses", -10.01f, kPlay, true},
                                           BallHeight{"BelowWhilePausedWaits", -12, kPause, false},
                                           BallHeight{"BelowAfterAWinIsNoLoss", -12, kWin, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ball, FallingThroughTheGapLosesAndThenSpawnsNoMoreTouchBursts) {
    Driver d(options());
    ASSERT_TRUE(openScreen(d, "PhysicsBall", {{"ball", "", "position", {0, 1}}}))
        << d.loadErrorText();
    size_t mark = soundMark(d);
    d.seconds(2.5);
    ASSERT_EQ(ControlGames::inStatus, kLose);
    // The loss has already happened here, so this tap must not produce a burst from the controller
    // or from the ball.
    d.tap(640, 360);
    d.seconds(1);
    EXPECT_EQ(countPlayed(d, mark, "wrong"), 1);
    EXPECT_TRUE(named(d, "StarExplosion").empty());
    ASSERT_TRUE(d.tapObject("restart"));
    EXPECT_EQ(d.scene(), ControlData::sceneOfLevel(ControlData::mLevel));
}

TEST(Ball, IntoTheGoalWinsAndItsLaterFallIsNoLoss) {
    Driver d(options());
    ASSERT_TRUE(openScreen(d, "PhysicsBall", {{"ball", "", "position", {4.5, 0}}}))
        << d.loadErrorText();
    size_t mark = soundMark(d);
    d.seconds(3);
    // Guards the checks below: only a ball that has passed the losing height of -10 can show that
    // a win blocks the later loss.
    ASSERT_LT(d.find("ball")->worldPosition().y, -10) << "the ball went on through the cup";
    EXPECT_EQ(ControlGames::inStatus, kWin);
    EXPECT_EQ(countPlayed(d, mark, "pass"), 1);
    EXPECT_EQ(countPlayed(d, mark, "wrong"), 0);
    EXPECT_TRUE(named(d, "GameLose").empty());
}

class BallTouch : public ::testing::TestWithParam<std::pair<int, int>> {};

// The controller and the ball each turn the same touch into a world position, so both results are
// compared with each other and with the input's own value. Running it on 16:9 and on a wider
// screen would expose a conversion that ignores the aspect ratio.
TEST_P(BallTouch, BurstsWhereTheControllerDoesOnEveryScreenShape) {
    auto [w, h] = GetParam();
    Driver d(options(w, h));
    ASSERT_TRUE(openScreen(d, "PhysicsBall")) << d.loadErrorText();
    d.frames(2);
    d.press(1000, 200);
    auto bursts = named(d, "StarExplosion");
    // Fatal on purpose, since the next line indexes both entries.
    ASSERT_EQ(bursts.size(), 2u) << "one from the controller, one from the ball";
    eng::Vec3 a = bursts[0]->worldPosition(), b = bursts[1]->worldPosition();
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    eng::Vec3 expected = d.engine().input().touch().world;
    EXPECT_NEAR(a.x, expected.x, 1e-4);
    EXPECT_NEAR(a.y, expected.y, 1e-4);
    // 1000 reference px lies right of the centre on every shape.
    EXPECT_GT(a.x, 3);
    d.release(1000, 200);
    d.frames(3);
    EXPECT_EQ(ControlGames::inStatus, kPlay) << "the ball rests on its shelf";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BallTouch,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2340, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

// Counts bursts from either source, so the controller has to stay quiet during a pause as well as
// the ball.
TEST(Ball, NoBurstOfItsOwnWhilePaused) {
    Driver d(options());
    ASSERT_TRUE(openScreen(d, "PhysicsBall")) << d.loadErrorText();
    d.frames(2);
    ControlGames::inStatus = kPause;
    d.tap(640, 300);
    EXPECT_TRUE(named(d, "StarExplosion").empty());
}

// ---- car -----------------------------------------------------------------------------------

struct Car {
    eng::GameObject* object;
    b2Body* body;
    float vx() const { return body->GetLinearVelocity().x; }
    // Speed gained from a force of 300 acting for one 0.02 s step: impulse 300 * 0.02 = 6, divided
    // by the mass. A body of mass 3 would gain 2 units per second.
    float push() const { return 300 * 0.02f / body->GetMass(); }  // mVelocity of the fixture
};

// Gives two null pointers when there is no car, which lets a test assert on body; a car that is
// found must carry a RigidBody.
Car theCar(Driver& d) {
    eng::GameObject* o = d.find("car");
    return {o, o ? o->get<eng::RigidBody>()->body() : nullptr};
}

// A finger down on the car for `frames` frames, then up; the velocity is read two frames
// later, by when at least one step has run.
void touchCar(Driver& d, int frames = 1) {
    // Worked out once, before the press, so the finger goes up where it went down even if the car
    // has rolled on meanwhile.
    eng::Vec2 p = d.input().centreOnScreen(*d.find("car"));
    d.input().down(p);
    d.frames(frames);
    d.input().up(p);
    d.frames(2);
}

// The situations in which a push could get lost or be counted twice: already rolling, put to sleep
// by Box2D, touched on a frame that runs no physics step, and held under a finger for many frames.
enum class CarState { Moving, Asleep, FrameWithoutStep, Held };

struct PushCase {
    const char* name;
    CarState state;
};

class CarPush : public ::testing::TestWithParam<PushCase> {};

TEST_P(CarPush, EachTouchAddsOneStepOfItsForce) {
    Driver d(options());
    ASSERT_TRUE(openScreen(d, "PhysicsCar")) << d.loadErrorText();
    Car car = theCar(d);
    ASSERT_NE(car.body, nullptr);
    if (GetParam().state == CarState::Moving) car.body->SetLinearVelocity({1, 0});
    // Two seconds at rest give Box2D time to put the car to sleep. It does not move sleeping
    // bodies, so in that case the push shows up only if the touch also wakes the car.
    d.seconds(GetParam().state == CarState::Asleep ? 2 : 0.2);
    if (GetParam().state == CarState::Asleep) {
        ASSERT_FALSE(car.body->IsAwake());
    }
    // Lines the touch up with a frame that runs no physics step; the force then has to survive
    // until a later step to change the velocity.
    if (GetParam().state == CarState::FrameWithoutStep) untilAFrameWithoutStep(d);
    float before = car.vx();
    size_t mark = soundMark(d);
    // Held lasts 30 frames and the others 1, yet the expected gain is the same single push, so a
    // force applied on each frame of the hold would fail here.
    touchCar(d, GetParam().state == CarState::Held ? 30 : 1);
    EXPECT_NEAR(car.vx() - before, car.push(), 1e-3);
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>{"button"});
    touchCar(d);
    // Measured from the speed before the first touch, hence twice the push.
    EXPECT_NEAR(car.vx() - before, 2 * car.push(), 1e-3) << "a second touch pushes again";
}

INSTANTIATE_TEST_SUITE_P(
    States, CarPush,
    ::testing::Values(PushCase{"Moving", CarState::Moving}, PushCase{"Asleep", CarState::Asleep},
                      PushCase{"OnAFrameWithoutStep", CarState::FrameWithoutStep},
                      PushCase{"HeldDown", CarState::Held}),
    [](const auto& info) { return std::string(info.param.name); });

class CarStop : public ::testing::TestWithParam<int> {};

// The car rolls at 2 units per second when the status changes, and the touch alone must bring it
// to rest.
TEST_P(CarStop, ATouchOutsidePlayStopsItDeadInSilence) {
    Driver d(options());
    ASSERT_TRUE(openScreen(d, "PhysicsCar")) << d.loadErrorText();
    Car car = theCar(d);
    car.body->SetLinearVelocity({2, 0});
    d.frames(2);
    ControlGames::inStatus = GetParam();
    size_t mark = soundMark(d);
    eng::Vec2 p = d.input().centreOnScreen(*car.object);
    d.input().down(p);
    d.frames(1);
    EXPECT_NEAR(car.vx(), 0, 1e-4);
    // Looser than the horizontal check because gravity still acts on the body.
    EXPECT_NEAR(car.body->GetLinearVelocity().y, 0, 0.2);
    d.input().up(p);
    // Several physics steps pass in five frames, so a force that was queued by the touch would
    // have shown by now.
    d.frames(5);
    EXPECT_NEAR(car.vx(), 0, 1e-4) << "no force was added";
    EXPECT_TRUE(playedSince(d, mark).empty());
}

INSTANTIATE_TEST_SUITE_P(Statuses, CarStop, ::testing::Values(kPause, kWin, kLose),
                         [](const auto& info) { return statusName(info.param); });

TEST(Car, BelowTheFieldItsBehaviourLeavesAndTheBodyFallsOn) {
    Driver d(options());
    ASSERT_TRUE(openScreen(d, "PhysicsCar", {{"car", "", "position", {8, -18}}}))
        << d.loadErrorText();
    // Proves the component is there at the start, so that finding null later means it was removed
    // and not that it never loaded.
    ASSERT_NE(d.get<ObjectCar>("car"), nullptr);
    d.seconds(1);
    eng::GameObject* car = d.find("car");
    ASSERT_NE(car, nullptr);
    float y = car->worldPosition().y;
    ASSERT_LT(y, -20);
    EXPECT_EQ(car->get<ObjectCar>(), nullptr);
    // The object and its body outlive the component: with nothing steering it, the car must still
    // drop more than one further unit in half a second.
    d.seconds(0.5);
    EXPECT_LT(car->worldPosition().y, y - 1);
}

TEST(Car, OffTheEndOfTheRoadItFallsAway) {
    Driver d(options());
    ASSERT_TRUE(openScreen(d, "PhysicsCar")) << d.loadErrorText();
    // Pushes add up, so six touches give about six times push(), enough to roll off the road
    // within the five seconds that follow.
    for (int i = 0; i < 6; ++i) touchCar(d);
    d.seconds(5);
    eng::GameObject* car = d.find("car");
    EXPECT_LT(car->worldPosition().y, -20);
    EXPECT_EQ(car->get<ObjectCar>(), nullptr);
}

TEST(Car, WithoutABodyTheScreenIsRefusedAtTheCar) {
    Driver d(options());
    // The patch replaces the whole component list, so the parts the car still needs are repeated
    // here and only the RigidBody is left out.
    nlohmann::json parts =
        nlohmann::json::array({{{"type", "Image"}, {"sprite", "Lv1/car"}, {"size", {2.4, 1.5}}},
                               {{"type", "BoxCollider"}, {"size", {2.3, 1.5}}},
                               {{"type", "ObjectCar"}, {"mVelocity", {300, 0}}}});
    EXPECT_FALSE(openScreen(d, "PhysicsCar", {{"car", "", "components", parts}}));
    EXPECT_TRUE(d.loadErrorAt("car", "mRigid", "RigidBody")) << d.loadErrorText();
    // Exactly one error: the absent body must not set off follow-up errors elsewhere on the
    // screen.
    EXPECT_EQ(d.engine().loadErrors().size(), 1u) << d.loadErrorText();
}

// ---- cover ---------------------------------------------------------------------------------

struct CoverCase {
    float y;
    int status;
    bool removed;
};

class CoverOutOfView : public ::testing::TestWithParam<CoverCase> {};

// Unlike the ball's loss, removal does not depend on the status. The comparison is strict, so -20
// stays and -20.01 goes.
TEST_P(CoverOutOfView, IsRemovedBelowMinusTwentyInEveryStatus) {
    Driver d(options());
    ASSERT_TRUE(openScreen(d, "PhysicsCover",
                           {{"cover", "", "position", {0, GetParam().y}},
                            {"cover", "RigidBody", "bodyType", "static"}}))
        << d.loadErrorText();
    ControlGames::inStatus = GetParam().status;
    d.frames(3);
    EXPECT_EQ(d.find("cover") == nullptr, GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(Heights, CoverOutOfView,
                         ::testing::Values(CoverCase{-20, kPlay, false},
                                           CoverCase{-19, kWin, false},
                                           CoverCase{-20.01f, kPlay, true},
                                           CoverCase{-20.01f, kPause, true},
                                           CoverCase{-25, kWin, true}, CoverCase{-25, kLose, true}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // height loses its sign and point: -20.01 while playing becomes
                             // "PlayingAt2001".
                             return statusName(info.param.status) + "At" +
                                    std::to_string(int(std::round(-info.param.y * 100)));
                         });

TEST(Cover, AFallingCoverGoesOnceItPassesMinusTwenty) {
    Driver d(options());
    ASSERT_TRUE(openScreen(d, "PhysicsCover")) << d.loadErrorText();
    // Checked halfway first, so that a cover missing from the start, or removed too early, is not
    // mistaken for one that fell out of view.
    d.seconds(1.5);
    ASSERT_NE(d.find("fallingCover"), nullptr);
    d.seconds(1.5);
    EXPECT_EQ(d.find("fallingCover"), nullptr);
    EXPECT_NE(d.find("ball"), nullptr);
}

}  // namespace
