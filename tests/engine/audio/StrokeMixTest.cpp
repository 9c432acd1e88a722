#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/StrokeMix.h"

namespace {

// The send of a 10-frame mix, mixed in stretches of `stretch` frames.
std::vector<float> sendOf(const eng::StrokeMix& mix, int stretch) {
    std::vector<float> out(size_t(mix.frames()), 0.0f);
    for (int at = 0; at < mix.frames(); at += stretch)
        mix.mixSend(at, std::min(stretch, mix.frames() - at), out.data() + at);
    return out;
}

TEST(StrokeMix, WrapsALoopAndCutsAOneShotWhereverTheStretchesFall) {
    const std::vector<float> four(4, 1.0f), twelve(12, 1.0f), ramp{1, 2, 3};
    struct Case {
        const char* name;
        bool loop;
        std::vector<float> expected;
    };
    // Strokes: four ones at frame 8 (across the seam), twelve at 1 (longer than the mix), a ramp
    // at 20 (past the end: a loop plays it at frame 0). The long one laps frames 0..2 twice.
    const Case cases[] = {
        {"loop", true, {1 + 1 + 1, 1 + 2 + 2, 2 + 3, 1, 1, 1, 1, 1, 2, 2}},
        {"one-shot", false, {0, 1, 1, 1, 1, 1, 1, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::StrokeMix mix(10, c.loop);
        mix.addSend(four, 8, 1.0f);
        mix.addSend(twelve, 1, 1.0f);
        mix.addSend(ramp, 20, 1.0f);
        for (int stretch : {10, 3, 1}) EXPECT_EQ(sendOf(mix, stretch), c.expected) << stretch;
    }
}

TEST(StrokeMix, PansMonoAtEqualPowerAndScalesSteps) {
    eng::StrokeMix mix(2, false);
    const std::vector<float> one{1.0f, 1.0f};
    const std::vector<int16_t> steps{100, -200};
    mix.addMono(one, 0, 1.0f, -1.0f);          // hard left
    mix.addMono(steps, 0.01f, 1, 2.0f, 0.0f);  // 1 and -2 at unit 0.01, doubled, centred
    mix.addSend(steps, 0.01f, 0, 0.5f);
    std::vector<float> out(4, 0.0f), send(2, 0.0f);
    mix.mixDry(0, 2, out.data());
    mix.mixSend(0, 2, send.data());
    EXPECT_NEAR(out[0], 1.41421f, 1e-4);  // sqrt 2 on the left, nothing right
    EXPECT_NEAR(out[1], 0.0f, 1e-6);
    EXPECT_NEAR(out[2], 1.41421f + 2.0f, 1e-4);  // the first step, one frame on
    EXPECT_NEAR(out[3], 2.0f, 1e-4);
    EXPECT_NEAR(send[0], 0.5f, 1e-5);
    EXPECT_NEAR(send[1], -1.0f, 1e-5);
}

}  // namespace
