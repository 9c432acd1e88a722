/*
 * Checks which touches a world reports, when it reports them and what a callback may do about
 * them. Bodies fall through sensors or onto a floor while the scene records each event with the
 * number of its step, and the tests then look at count, order, flags and owners. Events are handed
 * over after a step, so a change made between steps shows up only with the next one. The last case
 * is about sleeping bodies and reads positions instead of events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsScene.h"

namespace eng {
namespace {

using test::joins;

// In each row exactly one of the two shapes is a sensor, and it may be either the resting or the
// falling one.
struct PassCase {
    const char* name;
    ShapeDef zone;    // static, centred at y = 5
    ShapeDef faller;  // dropped from y = 7
};

class SensorPassTest : public testing::TestWithParam<PassCase> {};

// Box2D orders the two shapes of a contact by kind, so the sensor is tried on either side.
TEST_P(SensorPassTest, PassingThroughBeginsAndEndsOnceEach) {
    const PassCase& c = GetParam();
    int fallerOwner = 0, zoneOwner = 0;
    test::PhysicsScene scene;
    scene.world.addShape(scene.world.createBody({.type = BodyType::Static, .position = {0, 5}}),
                         c.zone, &zoneOwner);
    b2Body* faller = scene.world.createBody({.position = {0, 7}});
    scene.world.addShape(faller, c.faller, &fallerOwner);

    scene.run(2);

    // Exactly two events, so a touch that is repeated on later steps while the shapes overlap
    // fails here.
    ASSERT_EQ(scene.touches.size(), 2u);
    const ContactEvent& in = scene.touches[0].event;
    const ContactEvent& out = scene.touches[1].event;
    // The order of the owners in an event is left open; joins accepts both.
    EXPECT_TRUE(in.begin && in.sensor && joins(in, &fallerOwner, &zoneOwner));
    EXPECT_TRUE(!out.begin && out.sensor && joins(out, &fallerOwner, &zoneOwner));
    EXPECT_LT(scene.touches[0].step, scene.touches[1].step);
    // Free fall covers almost 20 m in two seconds, whereas a faller held up by the zone would stop
    // above y = 6.
    EXPECT_LT(scene.world.position(faller).y, 3) << "a sensor must not hold anything up";
}

const ShapeDef kSmallBall{.kind = ShapeDef::Kind::Circle, .radius = 0.25f};
const ShapeDef kSmallBox{.kind = ShapeDef::Kind::Box, .size = {0.5f, 0.5f}};
const ShapeDef kBoxZone{.kind = ShapeDef::Kind::Box, .size = {2, 2}, .sensor = true};
const ShapeDef kCircleZone{.kind = ShapeDef::Kind::Circle, .radius = 1, .sensor = true};
const ShapeDef kSolidBox{.kind = ShapeDef::Kind::Box, .size = {2, 2}};
const ShapeDef kSensorBall{.kind = ShapeDef::Kind::Circle, .radius = 0.25f, .sensor = true};

// The third row swaps the roles: the falling ball is the sensor and the box is solid, and still
// the ball must fall through and both events must carry the sensor flag.
INSTANTIATE_TEST_SUITE_P(Shapes, SensorPassTest,
                         testing::Values(PassCase{"BallThroughBoxZone", kBoxZone, kSmallBall},
                                         PassCase{"BoxThroughCircleZone", kCircleZone, kSmallBox},
                                         PassCase{"SensorBallThroughSolid", kSolidBox,
                                                  kSensorBall}),
                         [](const auto& info) { return info.param.name; });

TEST(PhysicsContact, TouchesArriveAfterTheStepWhereTheOwnerMayDestroyTheBody) {
    int ballOwner = 0, zoneOwner = 0;
    test::PhysicsScene scene;
    scene.box({0, 5}, {2, 2}, &zoneOwner, /*sensor=*/true);
    b2Body* ball = scene.ball({0, 7}, 0.25f, &ballOwner);
    int begins = 0, others = 0;
    Vec2 lastSeen;
    for (int frame = 0; frame < 100; ++frame) {
        scene.world.advance(PhysicsWorld::kStepSeconds, [&](const std::vector<ContactEvent>& e) {
            // Box2D is locked while it steps and does not allow bodies to be destroyed then.
            EXPECT_FALSE(scene.world.isStepping());
            for (const ContactEvent& event : e) {
                if (!event.begin || !joins(event, &ballOwner, &zoneOwner)) {
                    // Counts whatever is not the first contact, including the end that Box2D
                    // raises when a touching body is destroyed.
                    ++others;
                    continue;
                }
                ++begins;
                // Taken before the body goes, since the pointer must not be used afterwards. The
                // query below needs a place where the ball would still be found.
                lastSeen = scene.world.position(ball);
                scene.world.destroyBody(ball);
            }
        });
    }
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(others, 0) << "no end may come back for the destroyed ball";
    // The zone may well be found at this point; only the ball's owner must be gone.
    for (void* found : scene.world.queryPoint(lastSeen)) EXPECT_NE(found, &ballOwner);
}

TEST(PhysicsContact, TypeChangeBetweenStepsIsReportedWithTheNextStep) {
    int ballOwner = 0, zoneOwner = 0;
    // There is no gravity and the ball sits in the middle of the zone, so only the changes of type
    // can start or end the touch.
    test::PhysicsScene scene({0, 0});
    scene.box({0, 0}, {2, 2}, &zoneOwner, /*sensor=*/true);
    b2Body* ball = scene.ball({0, 0}, 0.25f, &ballOwner);

    scene.run(0.02f);
    ASSERT_EQ(scene.touches.size(), 1u);
    EXPECT_TRUE(scene.touches[0].event.begin);

    // A static ball cannot touch a static sensor, so Box2D drops the contact right away.
    scene.world.setBodyType(ball, BodyType::Static);
    EXPECT_EQ(scene.touches.size(), 1u) << "nothing is delivered outside a step";
    scene.run(0.02f);
    ASSERT_EQ(scene.touches.size(), 2u);
    // The end belongs to the second step, although its cause came before that step began.
    EXPECT_EQ(scene.touches[1].step, 2);
    EXPECT_FALSE(scene.touches[1].event.begin);
    EXPECT_TRUE(joins(scene.touches[1].event, &ballOwner, &zoneOwner));

    // Box2D only pairs the shapes up again at the end of the next step.
    scene.world.setBodyType(ball, BodyType::Dynamic);
    // Two steps: the first one pairs the shapes up at its end, the second one finds them touching.
    scene.run(0.04f);
    ASSERT_EQ(scene.touches.size(), 3u);
    EXPECT_TRUE(scene.touches[2].event.begin);
}

TEST(PhysicsContact, BallSettlesOnFloorWithOneSolidBegin) {
    int ballOwner = 0, floorOwner = 0;
    test::PhysicsScene scene;
    scene.box({0, 0}, {10, 1}, &floorOwner);
    b2Body* ball = scene.ball({0, 1.5f}, 0.5f, &ballOwner);

    scene.run(3);

    // One begin and no end, so the ball must not bounce clear of the floor on landing.
    ASSERT_EQ(scene.touches.size(), 1u);
    const ContactEvent& landing = scene.touches[0].event;
    EXPECT_TRUE(landing.begin);
    EXPECT_FALSE(landing.sensor);
    EXPECT_TRUE(joins(landing, &ballOwner, &floorOwner));
    // The floor's top is at 0.5 and the radius is 0.5, so the ball rests at 1.0. The tolerance
    // leaves room for the small overlap Box2D permits.
    EXPECT_NEAR(scene.world.position(ball).y, 1.0f, 0.02f);
    EXPECT_NEAR(scene.world.linearVelocity(ball).y, 0, 0.01f);
}

TEST(PhysicsContact, ChangingGravityWakesRestingBodies) {
    test::PhysicsScene scene;
    scene.box({0, 0}, {10, 1}, nullptr);
    b2Body* ball = scene.ball({0, 1.0f}, 0.5f, nullptr);
    scene.run(3);
    ASSERT_FALSE(ball->IsAwake()) << "the case needs a sleeping ball";

    // Box2D does not apply gravity to sleeping bodies, so without a wake-up the ball would stay at
    // y = 1. Awake, it rises about 1.28 m in 25 steps.
    scene.world.setGravity({0, 9.81f});
    scene.run(0.5f);

    EXPECT_GT(scene.world.position(ball).y, 1.5f);
    EXPECT_FLOAT_EQ(scene.world.gravity().y, 9.81f);
}

}  // namespace
}  // namespace eng
