#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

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

TEST(FrameProfiler, ALongRunKeepsABoundedSummaryCloseToEveryFramesOwn) {
    // An hour at 60 frames a second, each frame a different time between 0.1 and 40 ms.
    eng::FrameProfiler p;
    std::mt19937 random(7);
    std::lognormal_distribution<double> spread(0.0, 1.0);
    std::vector<double> all;
    for (int i = 0; i < 216000; ++i) {
        double ms = std::clamp(spread(random), 0.1, 40.0);
        all.push_back(ms);
        p.add(Phase::Draw, ms);
        p.endFrame();
    }
    std::sort(all.begin(), all.end());
    eng::FrameProfiler::Summary s = p.summary(Phase::Draw);
    EXPECT_EQ(s.frames, all.size());
    // Nearest rank over every frame; the summary is within its bin's width of it.
    EXPECT_NEAR(s.medianMs, all[all.size() / 2 - 1], all[all.size() / 2 - 1] / 1000 + 0.001);
    size_t p95 = size_t(std::ceil(0.95 * double(all.size()))) - 1;
    EXPECT_NEAR(s.p95Ms, all[p95], all[p95] / 1000 + 0.001);
    // Microseconds below 2 ms, a thousandth of the time beyond: 2048 + 1024 a doubling to 40 ms.
    EXPECT_LE(p.keptBins(Phase::Draw), 2048u + 5 * 1024u);
}

}  // namespace
