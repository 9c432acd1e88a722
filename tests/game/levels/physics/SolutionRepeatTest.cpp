#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/runtime/Engine.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "playthrough/Playthrough.h"
#include "support/PhysicsRun.h"

using namespace physics_levels;

namespace {

// Plays the level's solution script on its screen, opened from the map; the frame of the
// run on which the solution saw the win, or 0 when it did not win.
uint64_t winningFrame(int level, uint64_t seed) {
    DriverOptions o = options();
    o.seed = seed;
    Driver d(o);
    if (!openScreen(d, ControlData::sceneOfLevel(level))) return 0;
    playthrough::Playthrough p(d.engine(), d.input());
    uint64_t won = 0;
    return p.playSolution(level, &won) ? won : 0;
}

class SolutionRepeat : public ::testing::TestWithParam<int> {};

TEST_P(SolutionRepeat, OneSeedWinsOnTheSameFrameEveryRun) {
    uint64_t first = winningFrame(GetParam(), 77);
    ASSERT_NE(first, 0u) << "level " << GetParam() << " was not won";
    EXPECT_EQ(winningFrame(GetParam(), 77), first);
}

INSTANTIATE_TEST_SUITE_P(Levels, SolutionRepeat, ::testing::Values(3, 4, 20, 21),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
