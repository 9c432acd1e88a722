#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace eng {
namespace {

// A ball left to fall asleep on a static ledge, then the ledge is moved or turned by hand.
class LedgeMovedByHand : public testing::TestWithParam<bool> {};

TEST_P(LedgeMovedByHand, WakesTheBallRestingOnItSoTheBallFalls) {
    test::PhysicsScene scene;
    int ball = 0, ledge = 0;
    b2Body* b = scene.ball({0, 0.6f}, 0.5f, &ball);
    b2Body* l = scene.box({1.5f, 0}, {4, 0.2f}, &ledge);
    scene.run(3);
    ASSERT_FALSE(b->IsAwake()) << "the ball fell asleep on the ledge";
    float restY = scene.world.position(b).y;
    if (GetParam())
        scene.world.setAngleDeg(l, 90);  // now an upright post off to the side
    else
        scene.world.setPosition(l, {10, 0});
    scene.run(0.5f);
    EXPECT_LT(scene.world.position(b).y, restY - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Moves, LedgeMovedByHand, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Turned" : "Moved"; });

}  // namespace
}  // namespace eng
