/*
 * Starts a seeded run, opens a level from the map and lets a test read or force the level's state.
 */
#include "support/LevelRun.h"

#include <gtest/gtest.h>

#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"

namespace {

DriverOptions withSeed(uint64_t seed) {
    DriverOptions o;
    o.seed = seed;
    return o;
}

}  // namespace

LevelRun::LevelRun(int level, uint64_t seed) : PieceRun(withSeed(seed), true) {
    openFromMap(level);
    // A constructor cannot use ASSERT, which returns a value-less result, so a wrong screen is
    // recorded and the test continues.
    EXPECT_EQ(d.scene(), ControlData::sceneOfLevel(level));
}

std::string LevelRun::sprite(const std::string& imageObject) const {
    return spriteOf(d, imageObject);
}

bool LevelRun::won() const {
    return ControlGames::inStatus == ControlGames::GAMES_WIN;
}

// Status and time scale change together, and releasePause() must undo both. At 0.02 scaled time
// crawls but does not stop.
void LevelRun::holdInPause() {
    ControlGames::inStatus = ControlGames::GAMES_PAUSE;
    d.engine().setTimeScale(0.02f);
}

void LevelRun::releasePause() {
    ControlGames::inStatus = ControlGames::GAMES_PLAY;
    d.engine().setTimeScale(1);
}
