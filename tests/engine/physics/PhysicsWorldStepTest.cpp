/*
 * Checks the clock of the world: how frame times turn into fixed steps of 0.02 s, what is carried
 * over, and that the resulting motion depends on the steps alone. Free fall is compared with the
 * closed formula for the integrator. Frame lists are compared with the step counts that advance
 * returns and with the time left pending. Slow motion is compared with a run at normal speed,
 * position by position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsScene.h"

namespace eng {
namespace {

constexpr float kG = -9.81f;
constexpr float kDt = 0.02f;

// Box2D integrates velocity before position, so after n steps from rest
// v = n g dt and y = y0 + g dt^2 n(n+1)/2.
class FreeFallTest : public testing::TestWithParam<int> {};

TEST_P(FreeFallTest, FollowsSemiImplicitEulerInFixedSteps) {
    const int n = GetParam();
    test::PhysicsScene scene;
    b2Body* ball = scene.ball({0, 100}, 0.25f, nullptr);

    // Each frame is exactly one step long, so a step too many or too few stops the test before the
    // formula is applied. A null callback is accepted.
    for (int i = 0; i < n; ++i) ASSERT_EQ(scene.world.advance(kDt, nullptr), 1) << "frame " << i;

    const float v = n * kG * kDt;
    // For n = 2 the drop is 9.81 * 0.0004 * 3 = 0.0118 m. After one step, an integrator that moved
    // the body before changing its speed would still be at 100; the tolerance of about 0.001 m is
    // below the 0.0039 m expected there.
    const float y = 100 + kG * kDt * kDt * n * (n + 1) / 2;
    EXPECT_NEAR(scene.world.linearVelocity(ball).y, v, 1e-4f * std::fabs(v));
    EXPECT_NEAR(scene.world.position(ball).y, y, 1e-5f * std::fabs(y));
    EXPECT_FLOAT_EQ(scene.world.linearVelocity(ball).x, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, FreeFallTest, testing::Values(1, 2, 7, 50));

template <class T>
std::vector<T> repeat(int count, T value) {
    // Round brackets matter: with braces and T = int this would be a list of two elements, count
    // and value.
    return std::vector<T>(count, value);
}

std::vector<int> joined(std::vector<int> first, const std::vector<int>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The two lists run in parallel, one step count for each frame. pendingAfter is the time left over
// after the last frame.
struct FrameCase {
    const char* name;
    std::vector<float> frames;
    std::vector<int> stepsPerFrame;
    float pendingAfter;
};

class FrameStepsTest : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameStepsTest, RunsOnlyWholeStepsAndCarriesTheRest) {
    const FrameCase& c = GetParam();
    PhysicsWorld world;
    // The world is empty, so this also shows that the callback comes for steps without any
    // contact.
    int callbacks = 0;
    std::vector<int> steps;
    int total = 0;
    for (float frame : c.frames) {
        steps.push_back(
            world.advance(frame, [&](const std::vector<ContactEvent>&) { ++callbacks; }));
        total += steps.back();
    }
    EXPECT_EQ(steps, c.stepsPerFrame);
    EXPECT_EQ(callbacks, total) << "afterStep runs once per step";
    EXPECT_NEAR(world.pendingSeconds(), c.pendingAfter, 1e-6f);
}

// Three frames of 1/60 s: 0.0167 is too short for a step, 0.0333 gives one and leaves 0.0133, then
// 0.03 gives one and leaves 0.01. After six frames the sum is exactly five steps, and rounding
// must not lose the fifth. The frame of -1 s must not create a debt, or the last two frames could
// not complete a step.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameStepsTest,
    testing::Values(
        FrameCase{"ThreeSixtieths", repeat(3, 1 / 60.0f), {0, 1, 1}, 0.01f},
        FrameCase{"SixSixtieths", repeat(6, 1 / 60.0f), {0, 1, 1, 1, 1, 1}, 0},
        FrameCase{"ExactSteps", repeat(3, 0.02f), {1, 1, 1}, 0},
        FrameCase{"LongFrame", {0.05f, 0.01f}, {2, 1}, 0},
        FrameCase{"VeryLongFrame", {0.1f}, {5}, 0},
        FrameCase{"SlowedToOneFiftieth", repeat(100, 0.0004f),
                  joined(joined(repeat(49, 0), {1}), joined(repeat(49, 0), {1})), 0},
        FrameCase{"NothingOwedForEmptyOrNegativeFrames", {0, -1, 0.019f, 0.001f}, {0, 0, 0, 1}, 0}),
    [](const auto& info) { return info.param.name; });

// timeScale times slowFramesPerFrame is 1 in each row, such as 0.02 * 50, so a group of slow
// frames lasts as long as one normal frame.
struct SlowMotionCase {
    const char* name;
    float frameSeconds;
    float timeScale;
    int slowFramesPerFrame;
};

class SlowMotionTest : public testing::TestWithParam<SlowMotionCase> {};

// A scaled clock must replay the same trajectory, only spread over more frames.
TEST_P(SlowMotionTest, ReplaysTheSameTrajectoryOverMoreFrames) {
    const SlowMotionCase& c = GetParam();
    constexpr int kFrames = 120;
    struct Run {
        std::vector<int> stepsAfterFrame;
        std::vector<Vec2> positionPerStep;
    };
    // Builds a new scene for each call, so both runs start from the same state and differ only in
    // their frames.
    auto fly = [](int frames, float frameSeconds) {
        test::PhysicsScene scene;
        b2Body* ball = scene.world.createBody({.position = {0, 50}, .velocity = {2, 6}});
        scene.world.addShape(ball, {.kind = ShapeDef::Kind::Circle}, nullptr);
        Run run;
        int steps = 0;
        for (int i = 0; i < frames; ++i) {
            steps += scene.world.advance(frameSeconds, [&](const std::vector<ContactEvent>&) {
                run.positionPerStep.push_back(scene.world.position(ball));
            });
            run.stepsAfterFrame.push_back(steps);
        }
        return run;
    };

    const Run normal = fly(kFrames, c.frameSeconds);
    const Run slow = fly(kFrames * c.slowFramesPerFrame, c.frameSeconds * c.timeScale);

    // Without this, two empty runs would pass as equal. Frames of 1/60 s give 100 steps in 120
    // frames.
    ASSERT_GT(normal.positionPerStep.size(), 50u);
    ASSERT_EQ(slow.positionPerStep.size(), normal.positionPerStep.size());
    for (size_t i = 0; i < normal.positionPerStep.size(); ++i) {
        // Compared exactly, because the same steps from the same start must give the same floats.
        // Any step of scaled length would show.
        EXPECT_EQ(slow.positionPerStep[i].x, normal.positionPerStep[i].x) << "step " << i;
        EXPECT_EQ(slow.positionPerStep[i].y, normal.positionPerStep[i].y) << "step " << i;
    }
    for (int i = 0; i < kFrames; ++i) {
        // Picks the last slow frame of the group that matches normal frame i: with 50 per frame, i
        // = 0 reads index 49. By then the same time has passed in both runs, so the step counts
        // must agree.
        EXPECT_EQ(slow.stepsAfterFrame[(i + 1) * c.slowFramesPerFrame - 1],
                  normal.stepsAfterFrame[i])
            << "normal frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SlowMotionTest,
                         testing::Values(SlowMotionCase{"StepFrames", 0.02f, 0.02f, 50},
                                         SlowMotionCase{"SixtiethFrames", 1 / 60.0f, 0.02f, 50},
                                         SlowMotionCase{"HalfSpeed", 1 / 60.0f, 0.5f, 2}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace eng
