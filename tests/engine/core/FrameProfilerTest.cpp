#include <gtest/gtest.h>

#include "engine/runtime/FrameProfiler.h"

namespace {

using Phase = eng::FrameProfiler::Phase;

// Twenty frames: physics 1..20 ms, drawing 2 ms, frames 10 ms longer than both.
eng::FrameProfiler profiled() {
    eng::FrameProfiler p;
    for (int i = 1; i <= 20; ++i) {
        p.add(Phase::Physics, i);
        p.add(Phase::Draw, 1.5);
        p.add(Phase::Draw, 0.5);  // a phase timed twice in one frame adds up
        p.add(Phase::Frame, i + 12);
        p.endFrame();
    }
    return p;
}

TEST(FrameProfiler, SummarisesEachPhaseByMedianAndNinetyFifthPercentile) {
    eng::FrameProfiler p = profiled();
    struct Case {
        Phase phase;
        double median, p95;
    };
    const Case cases[] = {
        {Phase::Physics, 10, 19},
        {Phase::Draw, 2, 2},
        {Phase::Frame, 22, 31},
        {Phase::Update, 10, 10},  // what the frame spent outside physics and drawing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::FrameProfiler::name(c.phase));
        eng::FrameProfiler::Summary s = p.summary(c.phase);
        EXPECT_EQ(s.frames, 20u);
        EXPECT_DOUBLE_EQ(s.medianMs, c.median);
        EXPECT_DOUBLE_EQ(s.p95Ms, c.p95);
    }
}

TEST(FrameProfiler, ReportsOneLineAPhaseAndCountsOnlyFramesThatTimedIt) {
    eng::FrameProfiler p = profiled();
    p.add(Phase::Frame, 5);  // a frame that drew nothing and stepped no physics
    p.endFrame();
    EXPECT_EQ(p.report(),
              "profile update median_ms=10.000 p95_ms=10.000 frames=21\n"
              "profile physics median_ms=10.000 p95_ms=19.000 frames=20\n"
              "profile draw median_ms=2.000 p95_ms=2.000 frames=20\n"
              "profile frame median_ms=22.000 p95_ms=31.000 frames=21\n");
    EXPECT_EQ(eng::FrameProfiler().summary(Phase::Frame).frames, 0u);
}

}  // namespace
