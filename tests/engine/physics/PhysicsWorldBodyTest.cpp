/*
 * Checks how bodies move, turn, hang on hinges, take shapes and answer point queries, against
 * values worked out by hand. The moving cases build a scene, add a body with a shape, run the
 * clock in steps of 0.02 s and read the body back through the world. Motion and transform are
 * tried twice, with values given at creation and then through the setters, and both ways must end
 * alike. The shape cases run no steps: they look at the returned fixture, the error text and the
 * body's fixture list. The query cases compare owner pointers, for which the addresses of plain
 * integers serve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// Expected state after one second. The test skips the velocity comparison for a static body, so
// the zero velocity in that row is never looked at.
struct MotionCase {
    const char* name;
    BodyType type;
    float gravityScale;
    Vec2 positionAfterOneSecond;
    Vec2 velocityAfterOneSecond;
};

class BodyMotionTest : public testing::TestWithParam<MotionCase> {};

// Launched at (3, 1) m/s from the origin under standard gravity, for 50 steps; set up once by
// definition and once by changing a plain dynamic body afterwards.
TEST_P(BodyMotionTest, MovesByVelocityAndGravityAsItsTypeAllows) {
    const MotionCase& c = GetParam();
    // Each pass builds a fresh scene, so nothing carries over from the other way of setting up.
    for (bool bySetters : {false, true}) {
        SCOPED_TRACE(bySetters ? "set afterwards" : "by definition");
        test::PhysicsScene scene;
        b2Body* body =
            bySetters ? scene.world.createBody({})
                      : scene.world.createBody(
                            {.type = c.type, .velocity = {3, 1}, .gravityScale = c.gravityScale});
        scene.world.addShape(body, {.kind = ShapeDef::Kind::Circle}, nullptr);
        if (bySetters) {
            scene.world.setBodyType(body, c.type);
            scene.world.setLinearVelocity(body, {3, 1});
            scene.world.setGravityScale(body, c.gravityScale);
        }

        // One second makes 50 frames of one step each, the count that kFall is worked out for.
        scene.run(1);

        EXPECT_NEAR(scene.world.position(body).x, c.positionAfterOneSecond.x, 1e-3f);
        EXPECT_NEAR(scene.world.position(body).y, c.positionAfterOneSecond.y, 1e-3f);
        if (c.type == BodyType::Static) continue;  // Box2D keeps what it was given, unused
        EXPECT_NEAR(scene.world.linearVelocity(body).x, c.velocityAfterOneSecond.x, 1e-3f);
        EXPECT_NEAR(scene.world.linearVelocity(body).y, c.velocityAfterOneSecond.y, 1e-3f);
    }
}

// Falling 50 steps of 0.02 s: dy = g dt^2 * 50*51/2.
constexpr float kFall = -9.81f * 0.02f * 0.02f * 1275;

// kFall comes to about -5.003 m, so the falling body ends at y = 1 - 5.003 = -4.003, moving at 1 -
// 9.81 = -8.81 m/s. A scale of -0.5 turns half of that fall upwards: y = 1 + 2.502 = 3.502 at
// 5.905 m/s.
INSTANTIATE_TEST_SUITE_P(
    Types, BodyMotionTest,
    testing::Values(MotionCase{"StaticStaysPut", BodyType::Static, 1, {0, 0}, {0, 0}},
                    MotionCase{"KinematicIgnoresGravity", BodyType::Kinematic, 1, {3, 1}, {3, 1}},
                    MotionCase{"WeightlessDynamic", BodyType::Dynamic, 0, {3, 1}, {3, 1}},
                    MotionCase{
                        "DynamicFalls", BodyType::Dynamic, 1, {3, 1 + kFall}, {3, 1 - 9.81f}},
                    MotionCase{"NegativeScaleRises",
                               BodyType::Dynamic,
                               -0.5f,
                               {3, 1 - kFall / 2},
                               {3, 1 + 9.81f / 2}}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsBody, ForceAndImpulseActOnTheCentreOfMass) {
    // Without gravity, the only changes of speed come from the impulse and the force applied here.
    test::PhysicsScene scene({0, 0});
    b2Body* body = scene.world.createBody({});
    scene.world.addShape(body, {.kind = ShapeDef::Kind::Box, .size = {1, 2}, .density = 2},
                         nullptr);
    // The box is 1 m by 2 m at density 2, hence 4 kg. Change its size or density and this must
    // follow, as the impulse and the force are scaled by it.
    const float mass = 4;

    scene.world.applyImpulse(body, {mass * 1, 0});
    scene.run(0.02f);
    EXPECT_NEAR(scene.world.linearVelocity(body).x, 1, 1e-5f);

    // A force only lasts one step.
    scene.world.applyForce(body, {0, mass * 5});
    // Five steps run, but 20 N on 4 kg gives 5 m/s² during the first one only, so the gain is 5 *
    // 0.02 = 0.1 m/s. A force that stayed on would reach 0.5 m/s.
    scene.run(0.1f);
    EXPECT_NEAR(scene.world.linearVelocity(body).y, 5 * 0.02f, 1e-5f);
    // A push through the centre of mass has no lever arm; applied anywhere off its line it would
    // leave the box spinning.
    EXPECT_FLOAT_EQ(scene.world.angularVelocityDeg(body), 0);
}

TEST(PhysicsBody, TransformAndSpinAreInDegrees) {
    for (bool bySetters : {false, true}) {
        SCOPED_TRACE(bySetters ? "set afterwards" : "by definition");
        test::PhysicsScene scene({0, 0});
        b2Body* body = bySetters
                           ? scene.world.createBody({})
                           : scene.world.createBody(
                                 {.position = {2, -3}, .angleDeg = 90, .angularVelocityDeg = 45});
        scene.world.addShape(body, {.kind = ShapeDef::Kind::Circle}, nullptr);
        if (bySetters) {
            // Angle first: moving the body must keep its angle.
            scene.world.setAngleDeg(body, 90);
            scene.world.setPosition(body, {2, -3});
            scene.world.setAngularVelocityDeg(body, 45);
        }

        scene.run(1);

        EXPECT_FLOAT_EQ(scene.world.position(body).x, 2);
        EXPECT_FLOAT_EQ(scene.world.position(body).y, -3);
        // One second at 45 degrees per second on top of the initial 90 gives 135.
        EXPECT_NEAR(scene.world.angleDeg(body), 135, 1e-3f);
        EXPECT_NEAR(scene.world.angularVelocityDeg(body), 45, 1e-4f);
        // Read straight from Box2D, which works in radians, so that a conversion wrong in the same
        // way in both setter and getter cannot cancel out.
        EXPECT_NEAR(body->GetAngle(), 3 * kPi / 4, 1e-5f);
    }
}

// Free rows end at speed times two seconds, such as 90 * 2 = 180 degrees, still turning at the
// motor's speed. Limited rows end at the bound with no spin left.
struct HingeCase {
    const char* name;
    float motorSpeedDeg;
    bool limit;
    bool pinnedToAStaticBody;  // rather than to the world
    float angleAfterTwoSeconds;
    float spinAfterTwoSeconds;
};

class HingeTest : public testing::TestWithParam<HingeCase> {};

// A 2 m rod whose left end is pinned at the origin, driven by a strong motor.
TEST_P(HingeTest, MotorTurnsTheRodAboutThePinUntilTheLimit) {
    const HingeCase& c = GetParam();
    test::PhysicsScene scene({0, 0});
    b2Body* rod = scene.world.createBody({.position = {1, 0}});
    scene.world.addShape(rod, {.kind = ShapeDef::Kind::Box, .size = {2, 0.2f}}, nullptr);
    // The top of the base is at y = -2.5 and the rod reaches about 2 m from the origin, so the two
    // cannot collide at any angle.
    b2Body* base = c.pinnedToAStaticBody ? scene.box({0, -3}, {1, 1}, nullptr) : nullptr;

    // The rod is `a` when pinned to the world and `b` when pinned to the base, yet the table
    // expects the same turning direction for the same motor speed. The bounds are filled in even
    // when limit is false; the free rows run past them, to 180 and -90, so they must have no
    // effect then.
    HingeDef hinge{.a = c.pinnedToAStaticBody ? base : rod,
                   .b = c.pinnedToAStaticBody ? rod : nullptr,
                   .anchor = {0, 0},
                   .motor = true,
                   .motorSpeedDeg = c.motorSpeedDeg,
                   .maxMotorTorque = 1000,
                   .limit = c.limit,
                   .lowerDeg = -30,
                   .upperDeg = 45};
    b2RevoluteJoint* joint = scene.world.createHinge(hinge);
    ASSERT_NE(joint, nullptr);

    scene.run(2);

    const float angle = scene.world.angleDeg(rod);
    EXPECT_NEAR(angle, c.angleAfterTwoSeconds, 1.0f);
    EXPECT_NEAR(scene.world.angularVelocityDeg(rod), c.spinAfterTwoSeconds, 0.5f);
    const Vec2 centre = scene.world.position(rod);
    // The centre starts 1 m from the pin, so it has to stay on the unit circle at the rod's own
    // angle. An anchor that slipped would show here even if the angle came out right.
    EXPECT_NEAR(centre.x, std::cos(degToRad(angle)), 0.01f) << "the rod turns about its pin";
    EXPECT_NEAR(centre.y, std::sin(degToRad(angle)), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Motors, HingeTest,
    testing::Values(HingeCase{"FreeTurnsAtItsSpeed", 90, false, false, 180, 90},
                    HingeCase{"BackwardsFree", -45, false, false, -90, -45},
                    HingeCase{"StopsAtUpperLimit", 90, true, false, 45, 0},
                    HingeCase{"StopsAtLowerLimit", -90, true, false, -30, 0},
                    HingeCase{"PinnedToStaticBody", 90, false, true, 180, 90},
                    HingeCase{"PinnedToStaticBodyWithLimit", -90, true, true, -30, 0}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsBody, DestroyedHingeLetsTheRodSwingFree) {
    test::PhysicsScene scene;
    b2Body* rod = scene.world.createBody({.position = {1, 0}});
    scene.world.addShape(rod, {.kind = ShapeDef::Kind::Box, .size = {2, 0.2f}}, nullptr);
    b2RevoluteJoint* joint = scene.world.createHinge({.a = rod, .anchor = {0, 0}});
    scene.run(0.5f);
    EXPECT_NEAR(scene.world.position(rod).length(), 1, 0.01f) << "held by the pin";

    scene.world.destroyJoint(joint);
    scene.run(0.5f);
    // While the pin holds, the centre is 1 m from the origin and cannot get below y = -1, so
    // passing -2 takes a free fall.
    EXPECT_LT(scene.world.position(rod).y, -2) << "falls once the pin is gone";
}

struct ShapeCase {
    const char* name;
    ShapeDef shape;
    const char* errorContains;  // null: accepted
};

// Leaves the other fields at their defaults. The points come by value, so a row can pass a braced
// list or a copy of kNonagon.
ShapeDef polygon(std::vector<Vec2> points) {
    return {.kind = ShapeDef::Kind::Polygon, .points = std::move(points)};
}

class ShapeCheckTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeCheckTest, RefusesWhatBox2DCannotTakeAndSaysWhy) {
    const ShapeCase& c = GetParam();
    PhysicsWorld world;
    b2Body* body = world.createBody({});
    int owner = 0;
    // Starts out non-empty so that the accepted rows prove that success clears the text instead of
    // leaving it alone.
    std::string error = "stale";

    b2Fixture* fixture = world.addShape(body, c.shape, &owner, &error);

    if (!c.errorContains) {
        EXPECT_NE(fixture, nullptr);
        EXPECT_EQ(error, "");
        // The body had no shape before, so the new fixture must be the head of its list.
        EXPECT_EQ(body->GetFixtureList(), fixture);
        return;
    }
    EXPECT_EQ(fixture, nullptr);
    EXPECT_NE(error.find(c.errorContains), std::string::npos) << error;
    EXPECT_EQ(body->GetFixtureList(), nullptr) << "a refused shape leaves the body as it was";
}

// Nine corners 0.7 rad apart. The last one is at 5.6 rad, short of a full turn of about 6.28, so
// the outline is convex and no corner repeats. Dropping the last corner gives the octagon, the
// largest outline accepted.
const std::vector<Vec2> kNonagon = [] {
    std::vector<Vec2> points;
    for (int i = 0; i < 9; ++i) points.push_back({std::cos(i * 0.7f), std::sin(i * 0.7f)});
    return points;
}();

// Either winding is accepted, as the clockwise square shows. The sliver is not quite collinear,
// but its middle corner rises only 0.001 over a length of 2. The pentagram turns the same way at
// each corner and goes round twice, so looking at the sign of the turns alone would take it for
// convex.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeCheckTest,
    testing::Values(
        ShapeCase{"Triangle", polygon({{0, 0}, {1, 0}, {0, 1}}), nullptr},
        ShapeCase{"ClockwiseSquare", polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), nullptr},
        ShapeCase{"Octagon", polygon(std::vector<Vec2>(kNonagon.begin(), kNonagon.end() - 1)),
                  nullptr},
        ShapeCase{"TwoPoints", polygon({{0, 0}, {1, 0}}), "3 to 8 points, got 2"},
        ShapeCase{"NinePoints", polygon(kNonagon), "3 to 8 points, got 9"},
        ShapeCase{"RepeatedPoint", polygon({{0, 0}, {1, 0}, {1, 0}, {0, 1}}), "repeats"},
        ShapeCase{"Collinear", polygon({{0, 0}, {1, 1}, {2, 2}}), "degenerate"},
        ShapeCase{"Sliver", polygon({{0, 0}, {1, 0.001f}, {2, 0}}), "degenerate"},
        ShapeCase{"Dart", polygon({{0, 0}, {2, 1}, {0, 2}, {0.5f, 1}}), "not convex"},
        ShapeCase{"BowTie", polygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), "not convex"},
        ShapeCase{
            "Pentagram",
            polygon({{1, 0}, {-0.81f, 0.59f}, {0.31f, -0.95f}, {0.31f, 0.95f}, {-0.81f, -0.59f}}),
            "not convex"},
        ShapeCase{"NotANumber", polygon({{0, 0}, {NAN, 0}, {0, 1}}), "not a number"},
        ShapeCase{"FlatBox", {.kind = ShapeDef::Kind::Box, .size = {1, 0}}, "box sides"},
        ShapeCase{"PointCircle", {.kind = ShapeDef::Kind::Circle, .radius = 0}, "radius"},
        ShapeCase{"NegativeDensity", {.kind = ShapeDef::Kind::Box, .density = -1}, "density"}),
    [](const auto& info) { return info.param.name; });

// Box2D would quietly wrap a hull round an outline it cannot use as given; whatever the check
// lets through must reach Box2D corner for corner.
TEST(PhysicsBody, AcceptedPolygonsKeepEveryCorner) {
    // A fixed seed makes a failing polygon number come up again on the next run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    PhysicsWorld world;
    b2Body* body = world.createBody({.type = BodyType::Static});
    int accepted = 0, refused = 0;
    for (int i = 0; i < 3000; ++i) {
        // Corners round a circle with jittered radii: some convex, some dented, some slivers.
        const int count = 3 + i % 6;
        // Sorting the angles makes the outline go round counter-clockwise once, with 3 to 8
        // corners, so the number of points is never the reason for a refusal.
        std::vector<float> angles(count);
        for (float& a : angles) a = unit(random) * 2 * kPi;
        std::sort(angles.begin(), angles.end());
        std::vector<Vec2> points;
        for (float a : angles) {
            // When i % 3 is 0 the radius stays 1 and the corners lie on the circle. For 1 it can
            // shrink towards 0.7 and for 2 towards 0.4, which is what makes dents.
            const float r = 1 - 0.3f * unit(random) * (i % 3);
            points.push_back({r * std::cos(a), r * std::sin(a)});
        }
        if (i % 2) std::reverse(points.begin(), points.end());

        std::string error;
        b2Fixture* fixture = world.addShape(body, polygon(points), nullptr, &error);
        if (!fixture) {
            EXPECT_FALSE(error.empty());
            ++refused;
            continue;
        }
        ++accepted;
        const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
        // Box2D stores the hull it computed, so a corner it welded or skipped shows up as a
        // smaller count.
        ASSERT_EQ(shape->m_count, count) << "polygon " << i;
        // Keeps the body from piling up fixtures over the 3000 rounds.
        body->DestroyFixture(fixture);
    }
    // Guards the loop itself: a check that refused everything would never reach the corner count,
    // and one that accepted everything would not be tested on bad outlines.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
}

TEST(PhysicsBody, RefusedShapeIsLoggedWhenNobodyAsks) {
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](const std::string& line) { lines.push_back(line); });
    PhysicsWorld world;
    EXPECT_EQ(world.addShape(world.createBody({}), polygon({{0, 0}, {1, 0}}), nullptr), nullptr);
    // The old sink goes back before the assertions, because ours refers to the local `lines` and a
    // failing ASSERT leaves the function at once.
    setLogSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("3 to 8 points"), std::string::npos) << lines[0];
}

// Shapes laid out so that each probe tells one mistake apart: offsets, shape angles, body
// angles, sensors, owners shared by two shapes and shapes without an owner.
struct QueryScene : test::PhysicsScene {
    // Only the addresses matter, as owners; the values are never read.
    int ground = 0, zone = 0, ball = 0, tilted = 0, carried = 0;
    QueryScene() {
        // Covers x from -5 to 5 and y from -0.5 to 0.5. The circle added next overlaps its left
        // end and has the same owner.
        b2Body* floor = box({0, 0}, {10, 1}, &ground);
        world.addShape(floor, {.kind = ShapeDef::Kind::Circle, .radius = 1, .offset = {-4, 0}},
                       &ground);
        b2Body* sensorBody = world.createBody({.type = BodyType::Static});
        world.addShape(
            sensorBody,
            {.kind = ShapeDef::Kind::Circle, .radius = 1, .offset = {3, 0}, .sensor = true}, &zone);
        // The qualifier is needed because the integer member `ball` hides the inherited function
        // of that name.
        PhysicsScene::ball({0, 1}, 0.5f, &ball);
        // Turned upright, the box covers x from -3.2 to -2.8 and y from 2 to 4.
        b2Body* post = world.createBody({.type = BodyType::Static, .position = {-3, 3}});
        world.addShape(post, {.kind = ShapeDef::Kind::Box, .size = {2, 0.4f}, .angleDeg = 90},
                       &tilted);
        b2Body* arm =
            world.createBody({.type = BodyType::Static, .position = {3, 4}, .angleDeg = 90});
        // The body's 90 degrees turn the offset (1, 0) into (0, 1), which puts the box at (3, 5)
        // instead of (4, 4).
        world.addShape(arm, {.kind = ShapeDef::Kind::Box, .size = {0.4f, 0.4f}, .offset = {1, 0}},
                       &carried);
        box({0, -3}, {1, 1}, nullptr);
    }
};

struct QueryCase {
    const char* name;
    Vec2 point;
    // Members instead of addresses, since each test builds its own scene and the table exists
    // before any of them.
    std::vector<int QueryScene::*> expected;
};

class QueryPointTest : public testing::TestWithParam<QueryCase> {};

TEST_P(QueryPointTest, FindsEveryShapeUnderThePoint) {
    const QueryCase& c = GetParam();
    QueryScene scene;
    std::vector<void*> expected;
    for (int QueryScene::*owner : c.expected) expected.push_back(&(scene.*owner));

    // No step has run, so the query must find shapes that were only just added.
    std::vector<void*> found = scene.world.queryPoint(c.point);

    // Sorting makes the order of the results irrelevant, while an owner reported twice still fails
    // the comparison.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

// The point (3.9, 0.9) is inside the sensor's bounding box but about 1.27 from its centre, beyond
// the radius of 1. The point (-4.5, 0) is inside both the floor box and its circle, yet their
// owner may appear only once.
INSTANTIATE_TEST_SUITE_P(
    Points, QueryPointTest,
    testing::Values(
        QueryCase{"GroundAndSensorOverlap", {3, 0}, {&QueryScene::ground, &QueryScene::zone}},
        QueryCase{"SensorAlone", {3, 0.8f}, {&QueryScene::zone}},
        QueryCase{"InsideTheSensorsBoundsOnly", {3.9f, 0.9f}, {}},
        QueryCase{"GroundAlone", {0, 0}, {&QueryScene::ground}},
        QueryCase{"BallOnTheGround", {0, 1}, {&QueryScene::ball}},
        QueryCase{"TwoShapesOfOneOwnerCountOnce", {-4.5f, 0}, {&QueryScene::ground}},
        QueryCase{"AlongTheTiltedBox", {-3, 3.9f}, {&QueryScene::tilted}},
        QueryCase{"WhereTheBoxWouldLieUntilted", {-2.1f, 3}, {}},
        QueryCase{"OffsetTurnsWithTheBody", {3, 5}, {&QueryScene::carried}},
        QueryCase{"WhereTheOffsetWouldBeUnturned", {4, 4}, {}},
        QueryCase{"ShapeWithoutOwner", {0, -3}, {}}, QueryCase{"EmptySpace", {0, 10}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsBody, PolygonOffsetMovesItsCorners) {
    PhysicsWorld world;
    int owner = 0;
    ShapeDef triangle = polygon({{0, 0}, {1, 0}, {0, 1}});
    triangle.offset = {10, 0};
    world.addShape(world.createBody({.type = BodyType::Static}), triangle, &owner);

    EXPECT_EQ(world.queryPoint({10.2f, 0.2f}), std::vector<void*>{&owner});
    // The corners must have moved, not been copied: nothing may remain where the outline was
    // given.
    EXPECT_EQ(world.queryPoint({0.2f, 0.2f}), std::vector<void*>{});
}

}  // namespace
}  // namespace eng
