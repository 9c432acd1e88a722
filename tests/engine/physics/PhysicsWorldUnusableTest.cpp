/*
 * Hands a physics world infinities, NaNs, finite values out of range and negative damping, and
 * checks that none of them sticks. Each table row makes a body and may then poke it through the
 * setters; the parameterised test gives it a circle, runs one second and expects the path of a
 * plain falling body. A second test expects null for shapes and hinges with such numbers, and an
 * error that names the radius.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsScene.h"

namespace eng {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Box2D asserts (and aborts the game) on a number that is not finite; whatever reaches the
// world past its range is refused, and the body goes on as it was.
struct UnusableCase {
    const char* name;
    std::function<b2Body*(PhysicsWorld&)> make;
    std::function<void(PhysicsWorld&, b2Body*)> poke;  // may be empty
};
// gtest finds this through the case's namespace and prefers it to the template in PhysicsScene.h,
// as a plain function wins over a template that fits equally well.
void PrintTo(const UnusableCase& c, std::ostream* os) {
    *os << c.name;
}

const UnusableCase kUnusable[] = {
    {"PositionNoFloatHolds",
     [](PhysicsWorld& w) {
         return w.createBody({.position = {0, kInf}});
     },
     nullptr},
    {"PositionPastTheWorld",
     [](PhysicsWorld& w) {
         // Finite, so a check for infinity and NaN alone would let it through.
         return w.createBody({.position = {2e7f, 0}});
     },
     nullptr},
    {"VelocityNotANumber",
     [](PhysicsWorld& w) {
         return w.createBody({.velocity = {kNaN, 0}});
     },
     nullptr},
    {"NegativeDamping",
     [](PhysicsWorld& w) { return w.createBody({.linearDamping = -1, .angularDamping = -2}); },
     nullptr},
    {"MovedOutOfTheWorld", [](PhysicsWorld& w) { return w.createBody({}); },
     [](PhysicsWorld& w, b2Body* b) {
         w.setPosition(b, {kInf, 0});
     }},
    {"TurnedByNotANumber", [](PhysicsWorld& w) { return w.createBody({}); },
     [](PhysicsWorld& w, b2Body* b) { w.setAngleDeg(b, kNaN); }},
    {"PushedBeyondFloats", [](PhysicsWorld& w) { return w.createBody({}); },
     [](PhysicsWorld& w, b2Body* b) {
         w.applyImpulse(b, {kInf, 0});
         w.applyForce(b, {0, -kInf});
         w.setLinearVelocity(b, {kNaN, kNaN});
         w.setAngularVelocityDeg(b, kInf);
         w.setGravityScale(b, kNaN);
     }},
};

class UnusableNumbers : public testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableNumbers, AreRefusedAndTheBodyFallsFromTheOriginAsAnyOther) {
    const UnusableCase& c = GetParam();
    test::PhysicsScene scene;
    b2Body* body = c.make(scene.world);
    ASSERT_NE(body, nullptr);
    scene.world.addShape(body, {.kind = ShapeDef::Kind::Circle}, nullptr);
    // Calling an empty std::function throws, hence the condition.
    if (c.poke) c.poke(scene.world, body);
    scene.run(1);
    const Vec2 p = scene.world.position(body);
    EXPECT_EQ(p.x, 0);
    // Each step adds to the velocity first and then moves by it, so n steps fall g * h * h * n(n +
    // 1) / 2. One second at 0.02 s is 50 steps, and 50 * 51 / 2 = 1275, which gives about -5.003.
    EXPECT_NEAR(p.y, -9.81f * 0.02f * 0.02f * 1275, 1e-3f) << "fell as a plain body";
    EXPECT_TRUE(std::isfinite(scene.world.angleDeg(body)));
}

INSTANTIATE_TEST_SUITE_P(Bodies, UnusableNumbers, testing::ValuesIn(kUnusable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnusableNumbers, AShapeOrHingePastTheWorldIsRefused) {
    test::PhysicsScene scene;
    b2Body* body = scene.world.createBody({});
    std::string error;
    EXPECT_EQ(scene.world.addShape(body, {.kind = ShapeDef::Kind::Circle, .radius = 1e30f}, nullptr,
                                   &error),
              nullptr);
    EXPECT_NE(error.find("radius"), std::string::npos) << error;
    EXPECT_EQ(scene.world.addShape(body, {.kind = ShapeDef::Kind::Box, .offset = {kInf, 0}},
                                   nullptr, &error),
              nullptr);
    EXPECT_EQ(scene.world.createHinge({.a = body, .anchor = {kNaN, 0}}), nullptr);
    EXPECT_EQ(scene.world.createHinge({.a = body, .motor = true, .motorSpeedDeg = kInf}), nullptr);
}

}  // namespace
}  // namespace eng
