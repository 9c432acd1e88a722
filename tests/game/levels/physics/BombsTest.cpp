/*
 * Exercises the bomb level: a held bomb is steered by its velocity towards the finger, its fuse
 * throws sparks at an interval, and the water removes bombs, counts them and wins on the fourth.
 * Pool loads the BombPool scene and gives short access to bombs, bodies and the sparks of bomb 0;
 * only the knock test plays the real GamesScene36. Status and count are statics in ControlGames,
 * so tests can set them directly and must expect values left by an earlier screen. The tests at
 * the end check that unfit scene data is refused with the field named.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/levels/physics/Object36.h"
#include "support/LevelScreen.h"
#include "support/PieceRun.h"
#include "support/WorldFinger.h"

namespace {

constexpr int kPlay = ControlGames::GAMES_PLAY;
constexpr int kPause = ControlGames::GAMES_PAUSE;
constexpr int kWin = ControlGames::GAMES_WIN;
constexpr int kLose = ControlGames::GAMES_LOSE;
constexpr float kSpeed = 4;  // the fixture bomb's mSpeed

struct Pool {
    // Members are set up in the order they are declared, and d and finger both refer into run, so
    // run has to stay first.
    PieceRun run;
    Driver& d = run.d;
    WorldFinger finger{d};
    explicit Pool(const std::vector<Patch>& patches = {}) {
        // A constructor cannot use an ASSERT, which returns from the function. A failed load is
        // recorded here and the test goes on.
        EXPECT_TRUE(run.open("BombPool", patches)) << d.loadErrorText();
    }
    // Only for bombs that are still there: once the water has taken one, find gives null. Tests
    // that expect a removal call d.find themselves.
    eng::GameObject& bomb(int i = 0) { return *d.find("bomb" + std::to_string(i)); }
    eng::RigidBody& body(int i = 0) { return *bomb(i).get<eng::RigidBody>(); }
    eng::Vec2 velocity(int i = 0) { return body(i).getVelocity(); }
    // The lit copies near bomb 0's fuse; the other bombs throw theirs far from it.
    std::vector<eng::GameObject*> sparks() {
        std::vector<eng::GameObject*> out;
        eng::Vec2 fuse = d.find("fuse0")->worldPosition().xy();
        // The template has the same name as its copies, and being inactive is what keeps it out of
        // the list.
        for (auto* o : d.engine().objects())
            if (o->alive() && o->name() == "spark" && o->activeSelf() &&
                (o->worldPosition().xy() - fuse).length() < 1)
                out.push_back(o);
        return out;
    }
};

// ---- steering ----

struct SteerCase {
    const char* name;
    eng::Vec2 target;  // finger plus grab offset, relative to the bomb
    eng::Vec2 velocity;
};

void PrintTo(const SteerCase& c, std::ostream* os) {
    *os << c.name;
}

class BombSteering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(BombSteering, HeadsForTheFingerPlusItsGrabOffsetAtItsSpeed) {
    const SteerCase& c = GetParam();
    Pool pool;
    eng::Vec3 start = pool.bomb().worldPosition();
    eng::Vec3 grab{start.x + 0.3f, start.y - 0.2f, 0};  // off centre: offset (-0.3, 0.2)
    pool.finger.down(grab);
    EXPECT_EQ(pool.velocity().x, 0) << "the first step of a still finger aims at the bomb itself";
    EXPECT_EQ(pool.velocity().y, 0);
    // The finger moves by the target from the point of the grab, so the kept offset cancels out
    // and the bomb aims at its own centre plus the target. For (8, 1) the length is about 8.06,
    // giving a velocity of about (3.97, 0.50).
    pool.finger.move({grab.x + c.target.x, grab.y + c.target.y, 0});
    EXPECT_NEAR(pool.velocity().x, c.velocity.x, 1e-3);
    EXPECT_NEAR(pool.velocity().y, c.velocity.y, 1e-3);
    // With the target right on the bomb the distance is zero, and dividing by it to get a
    // direction would give NaN.
    EXPECT_FALSE(std::isnan(pool.velocity().x));
}

// The hair's breadth is about 0.022 units, while a bomb at speed 4 covers about 0.067 in a
// sixtieth of a second. Heading for so near a target would overshoot it and make the bomb tremble.
INSTANTIATE_TEST_SUITE_P(
    Targets, BombSteering,
    ::testing::Values(SteerCase{"Right", {2, 0}, {kSpeed, 0}},
                      SteerCase{
                          "UpLeft", {-3, 3}, {-kSpeed / std::sqrt(2.0f), kSpeed / std::sqrt(2.0f)}},
                      SteerCase{"FarAwayStillOnlyItsSpeed",
                                {8, 1},
                                {kSpeed * 8 / std::sqrt(65.0f), kSpeed / std::sqrt(65.0f)}},
                      SteerCase{"AHairAwayWaits", {0.02f, 0.01f}, {0, 0}},
                      SteerCase{"RightOnItWaits", {0, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BombSteering, ATargetAtTheDockEdgeOrLowerKeepsTheLastCourse) {
    Pool pool;
    eng::Vec3 start = pool.bomb().worldPosition();  // (0, 1); grabbed at its centre
    pool.finger.down(start);
    pool.finger.move({1, 0, 0});
    eng::Vec2 course = pool.velocity();
    ASSERT_GT(course.length(), 3.9f);
    // The edge lies between -2.0 and -2.11. Targets below it lie far to the left, so a bomb that
    // still steered by them would turn and show a negative x.
    for (float y : {-2.11f, -2.5f, -6.0f}) {
        pool.finger.move({-3, y, 0});
        EXPECT_NEAR(pool.velocity().x, course.x, 1e-3) << "target at " << y;
        EXPECT_NEAR(pool.velocity().y, course.y, 1e-3) << "target at " << y;
    }
    pool.finger.move({-3, -2.0f, 0});
    EXPECT_LT(pool.velocity().x, 0) << "above the edge it steers again";
}

TEST(BombSteering, ABombWaitingUnderASlowFingerStillGoesIntoTheWater) {
    Pool pool;
    eng::Vec3 start = pool.bomb().worldPosition();
    pool.finger.down(start);
    // Down to just above the edge so slowly that the bomb keeps up and waits under the finger.
    for (float y = start.y; y > Object36::kFloor + 0.05f; y -= 0.05f) pool.finger.move({0, y, 0});
    pool.d.seconds(0.2);
    ASSERT_LT(pool.velocity().length(), 0.01f) << "it waits on the finger";
    // The bomb is at rest here, so keeping its last course would leave it hanging at the edge for
    // ever. It has to set off downwards instead.
    pool.finger.move({0, Object36::kFloor - 0.05f, 0});
    EXPECT_NEAR(pool.velocity().y, -kSpeed, 1e-3) << "it sets off towards the finger";
    pool.d.seconds(1);
    EXPECT_EQ(pool.d.find("bomb0"), nullptr) << "and the water takes it";
}

TEST(BombSteering, AStillFingerKeepsSteeringEveryFrame) {
    Pool pool;
    eng::Vec3 start = pool.bomb().worldPosition();
    pool.finger.down(start);
    pool.finger.move({start.x + 1, start.y, 0});
    pool.d.seconds(1);  // no further move: the bomb arrives and waits under the finger
    // The bomb moves in steps and stops when it is near enough, so it may be off by one step of
    // 0.02 s at full speed, which is 0.08 units.
    EXPECT_NEAR(pool.bomb().worldPosition().x, start.x + 1, kSpeed * 0.02f + 1e-3);
    EXPECT_LT(pool.velocity().length(), kSpeed) << "it does not run past the finger";
}

// ---- release ----

class BombRelease : public ::testing::TestWithParam<int> {};

TEST_P(BombRelease, StopsTheBombInEveryStatusAlsoOutsideTheWindow) {
    for (bool outside : {false, true}) {
        Pool pool;
        eng::Vec3 start = pool.bomb().worldPosition();
        pool.finger.down(start);
        pool.finger.move({start.x + 2, start.y + 1, 0});
        ASSERT_GT(pool.velocity().length(), 1);
        // The status changes only after the bomb is moving, so the release is what has to stop it,
        // whatever the state of play.
        ControlGames::inStatus = GetParam();
        if (outside)
            pool.finger.upOutside();
        else
            pool.finger.up({start.x + 2, start.y + 1, 0});
        EXPECT_EQ(pool.velocity().x, 0);
        EXPECT_EQ(pool.velocity().y, 0);
        EXPECT_FALSE(pool.bomb().get<Object36>()->held());
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, BombRelease, ::testing::Values(kPlay, kPause, kWin, kLose));

TEST(BombRelease, OfABombTheWaterTookWhileHeldReachesNothing) {
    Pool pool;
    eng::Vec3 start = pool.bomb().worldPosition();
    pool.finger.down(start);
    // First a target above the edge gives the bomb a downward course; the next one, below the
    // edge, leaves that course as it is and carries it into the water.
    pool.finger.move({start.x, -1.9f, 0});
    pool.finger.move({start.x, -3, 0});  // below the edge: it keeps going down
    pool.d.seconds(1.5);
    EXPECT_EQ(pool.d.find("bomb0"), nullptr) << "the water took it";
    EXPECT_EQ(ControlGames::inCount, 1);
    // The finger still holds a bomb that has been removed. Letting go must cope with that and
    // leave the status as it was.
    pool.finger.up({start.x, -3, 0});
    EXPECT_EQ(ControlGames::inStatus, kPlay);
}

// ---- knocks ----

// On the level's own dock: one bomb swept to and fro for 20 s knocks the others about; once it
// is let go, every bomb comes to rest within a few seconds, out on the dock, instead of drifting
// on to pile up against the screen's edges.
TEST(BombKnocks, KnockedBombsSlowToAStopOnTheDock) {
    // Where a bomb's centre sits when it lies against a side wall of the screen.
    constexpr float kEdgeRest = 8.9f - 0.56f - 0.1f;
    Driver d(quiet());
    ASSERT_TRUE(openLevelScreen(d, {29, "GamesScene36"}));
    WorldFinger finger(d);
    std::vector<eng::Vec3> starts;
    for (int i = 0; i < 5; ++i)
        starts.push_back(d.find("bomb" + std::to_string(i))->worldPosition());
    finger.down(starts[2]);
    // Held, it is steered at the screen's full speed: the damping is for knocked bombs only.
    float speed = d.find("bomb2")->get<Object36>()->mSpeed;
    // The finger stays straight above the start, so the whole speed must show in y. Several frames
    // are checked because damping would wear the velocity down a little in each.
    for (int frame = 0; frame < 6; ++frame) {
        finger.move({starts[2].x, starts[2].y + 1.5f, 0});
        EXPECT_NEAR(d.find("bomb2")->get<eng::RigidBody>()->getVelocity().y, speed, 1e-3);
    }
    eng::Vec3 at = starts[2];
    for (int frame = 1; frame <= 20 * 60; ++frame) {
        float s = float(frame) / 60;
        // Two sine curves of different pace sweep x between -4.5 and 4.5 and y between 0.5 and
        // 2.3, which covers much of the dock and stays above its edge.
        at = {4.5f * std::sin(s * 1.3f), 1.4f + 0.9f * std::sin(s * 2.9f), 0};
        finger.move(at);
    }
    finger.up(at);
    d.seconds(3);
    int knocked = 0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("bomb " + std::to_string(i));
        eng::GameObject* bomb = d.find("bomb" + std::to_string(i));
        if (!bomb) continue;  // knocked into the water, which counts it
        // Bomb 2 is the one the finger carried, so its own shift says nothing about knocks.
        if (i != 2)
            knocked += (bomb->worldPosition().xy() - starts[size_t(i)].xy()).length() > 0.5f;
        EXPECT_LT(bomb->get<eng::RigidBody>()->getVelocity().length(), 0.01f);
        EXPECT_LT(std::fabs(bomb->worldPosition().x), kEdgeRest) << "against the edge";
    }
    // If hardly any bomb had moved, the checks for rest above would pass without having tested
    // anything.
    EXPECT_GE(knocked, 2) << "the sweeps knocked too few bombs to show anything";
}

// ---- sparks ----

TEST(BombSparks, FirstInTheFirstFrameThenEachIntervalAtTheMovingFuse) {
    // The first spark comes at once and burns out at 0.25 s, the second comes at 0.5 s. A look at
    // about 0.3 s therefore finds none and one at about 0.55 s finds the second.
    Pool pool;  // timeBornFire 0.5, the template's timeExits 0.25
    EXPECT_TRUE(pool.sparks().empty()) << "nothing before play";
    pool.d.frames(1);
    ASSERT_EQ(pool.sparks().size(), 1u) << "one spark in the first frame of play";
    eng::Vec3 fuse = pool.d.find("fuse0")->worldPosition();
    EXPECT_NEAR(pool.sparks()[0]->worldPosition().x, fuse.x, 1e-4);
    EXPECT_NEAR(pool.sparks()[0]->worldPosition().y, fuse.y, 1e-4);
    // At one unit a second the fuse is about half a unit on when the second spark is thrown, so a
    // spark thrown at the old place would be well outside the tolerance.
    pool.body().setVelocity({1, 0});
    pool.d.seconds(0.3);
    EXPECT_TRUE(pool.sparks().empty()) << "the first burnt out";
    pool.d.seconds(0.25);
    ASSERT_EQ(pool.sparks().size(), 1u) << "fire goes on after the first expired";
    fuse = pool.d.find("fuse0")->worldPosition();
    EXPECT_GT(fuse.x, 0.4f) << "the bomb moved";
    EXPECT_NEAR(pool.sparks()[0]->worldPosition().x, fuse.x, 0.1f)
        << "thrown where the fuse is now";
    eng::GameObject* tmpl = pool.d.find("spark");
    // Copies and template share a name, so find may return a lit copy; the inactive one is the
    // template.
    for (auto* o : pool.d.engine().objects())
        if (o->name() == "spark" && !o->activeSelf()) tmpl = o;
    ASSERT_NE(tmpl, nullptr);
    EXPECT_FALSE(tmpl->activeSelf());
    EXPECT_TRUE(tmpl->alive()) << "the template never burns out itself";
}

TEST(BombSparks, NoneWhilePausedOrWonAndTheLitOnesStillBurnOut) {
    for (int status : {kPause, kWin, kLose}) {
        Pool pool;
        pool.d.frames(1);
        ASSERT_EQ(pool.sparks().size(), 1u);
        ControlGames::inStatus = status;
        // Longer than the 0.25 s a spark lives, so the lit one has to go even though play has
        // stopped.
        pool.d.seconds(0.3);
        EXPECT_TRUE(pool.sparks().empty()) << "copies expire in status " << status;
        pool.d.seconds(1.5);
        EXPECT_TRUE(pool.sparks().empty()) << "no new spark in status " << status;
        ControlGames::inStatus = kPlay;
        // Nearly the whole 0.5 s was left when play stopped. After 0.4 s of play nothing is due
        // yet, and the 0.1 s below completes it. Had the countdown run on meanwhile, a spark would
        // come at once.
        pool.d.seconds(0.4);
        EXPECT_TRUE(pool.sparks().empty()) << "the countdown was held, not restarted";
        pool.d.seconds(0.1);
        EXPECT_EQ(pool.sparks().size(), 1u) << "play picks the countdown up again";
    }
}

TEST(BombSparks, TurnedByAWholeNumberOfDegreesFromZeroTo359) {
    // An interval shorter than a frame gives about one spark a frame, enough to see the whole
    // range of angles.
    Pool pool({{"bomb0", "Object36", "timeBornFire", 0.001}});
    std::set<int> seen;
    std::set<uint64_t> counted;
    for (int f = 0; f < 4000; ++f) {
        for (auto* s : pool.sparks())
            if (counted.insert(s->id()).second) {
                // The angle may be read back as negative, so -90 is taken as 270 before it is
                // compared with a whole number.
                float r = s->worldRotation();
                int whole = int(std::lround(r < 0 ? r + 360 : r));
                EXPECT_NEAR(r < 0 ? r + 360 : r, float(whole), 1e-3);
                // An angle a hair below zero becomes nearly 360 and rounds to 360; the remainder
                // turns it back into 0.
                seen.insert(whole % 360);
            }
        pool.d.frames(1);
    }
    // If every degree is equally likely, 3000 throws miss a given one with a chance of about 1 in
    // 4000, so the checks for 0 and 359 hardly ever fail by bad luck.
    ASSERT_GT(counted.size(), 3000u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 359);
}

// ---- the water ----

void sendDown(Pool& pool, int bomb) {
    // Nobody holds the bomb, so nothing steers it and it falls at the velocity given here.
    pool.body(bomb).setVelocity({0, -8});
}

TEST(Water, CountsEachBombOnceRemovesItAndWinsOnTheFourthOnly) {
    Pool pool;
    for (int i = 0; i < 5; ++i) {
        sendDown(pool, i);
        pool.d.seconds(1);
        EXPECT_EQ(pool.d.find("bomb" + std::to_string(i)), nullptr) << "bomb " << i << " removed";
        EXPECT_EQ(ControlGames::inCount, i + 1);
        // i counts from 0, so the fourth bomb is i = 3. The status must stay won when the fifth
        // goes in.
        EXPECT_EQ(ControlGames::inStatus == kWin, i >= 3) << "after bomb " << i;
    }
    // Each recorded win moves mLevel on, so a second one would have taken it past 2.
    EXPECT_EQ(ControlData::mLevel, 2) << "the fifth did not win a second time";
}

TEST(Water, IgnoresAnUntaggedBody) {
    Pool pool;
    pool.d.find("crate")->get<eng::RigidBody>()->setVelocity({0, -8});
    pool.d.seconds(1);
    ASSERT_NE(pool.d.find("crate"), nullptr);
    // The height shows that the crate really reached the water, so the count of 0 does not come
    // from a miss.
    EXPECT_LT(pool.d.find("crate")->worldPosition().y, -2) << "it lies on the water, solid";
    EXPECT_EQ(ControlGames::inCount, 0);
}

TEST(Water, ABombWithTwoShapesInALongFrameCountsOnce) {
    Pool pool;  // bomb4 carries two circles
    sendDown(pool, 4);
    pool.d.seconds(0.2);
    // A frame of 0.1 s holds several physics steps, so both circles can touch the water before the
    // bomb is removed. The loop stops as soon as it is gone.
    for (int f = 0; f < 10 && pool.d.find("bomb4"); ++f) pool.d.engine().frame(0.1f);
    EXPECT_EQ(pool.d.find("bomb4"), nullptr);
    EXPECT_EQ(ControlGames::inCount, 1);
}

TEST(Water, StartsCountingAfreshOnEachScreen) {
    // The count is a static and outlives a screen. If it were not reset, the first bomb here would
    // already be the fourth.
    ControlGames::inCount = 3;  // left so by an earlier screen
    {
        Pool pool;
        EXPECT_EQ(ControlGames::inCount, 0);
        sendDown(pool, 0);
        sendDown(pool, 1);
        pool.d.seconds(1);
        EXPECT_EQ(ControlGames::inCount, 2);
        EXPECT_EQ(ControlGames::inStatus, kPlay);
        ASSERT_TRUE(pool.run.open("BombPool"));  // the replay
        EXPECT_EQ(ControlGames::inCount, 0);
        // With the two from before the replay this would make five, so a count carried over would
        // win here.
        for (int i = 0; i < 3; ++i) sendDown(pool, i);
        pool.d.seconds(1);
        EXPECT_EQ(ControlGames::inStatus, kPlay) << "three after a replay do not win";
        sendDown(pool, 3);
        pool.d.seconds(1);
        EXPECT_EQ(ControlGames::inStatus, kWin);
    }
}

// ---- what the loader refuses ----

struct Refusal {
    const char* name;
    std::vector<Patch> patches;
    const char* object;
    const char* field;
    const char* says;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class BombScreenRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(BombScreenRefusal, NamesTheField) {
    const Refusal& r = GetParam();
    PieceRun run;
    EXPECT_FALSE(run.open("BombPool", r.patches));
    Driver& d = run.d;
    // The message must point to the object and the field that are at fault, so a load that fails
    // for some other reason does not pass.
    EXPECT_TRUE(d.loadErrorAt(r.object, r.field, r.says)) << d.loadErrorText();
}

// Each case changes a single entry of a scene that otherwise loads, so the refusal can come only
// from that entry.
INSTANTIATE_TEST_SUITE_P(Screens, BombScreenRefusal,
                         ::testing::Values(Refusal{"BombWithAStaticBody",
                                                   {{"bomb0", "RigidBody", "bodyType", "static"}},
                                                   "bomb0",
                                                   "bodyType",
                                                   "dynamic"},
                                           Refusal{"BombWithoutMarker",
                                                   {{"bomb1", "Object36", "mObjPos", nullptr}},
                                                   "bomb1",
                                                   "mObjPos",
                                                   ""},
                                           Refusal{"BombWithoutEffect",
                                                   {{"bomb2", "Object36", "mObjEffect", nullptr}},
                                                   "bomb2",
                                                   "mObjEffect",
                                                   ""},
                                           Refusal{"BombWithoutInterval",
                                                   {{"bomb3", "Object36", "timeBornFire", 0}},
                                                   "bomb3",
                                                   "timeBornFire",
                                                   "above 0"},
                                           Refusal{"WaterAsATriggerArea",
                                                   {{"water", "BoxCollider", "sensor", true}},
                                                   "water",
                                                   "Collider",
                                                   "solid"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
