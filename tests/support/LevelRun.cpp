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

LevelRun::LevelRun(int level, uint64_t seed) : d(withSeed(seed)) {
    reachLevels(d, level - 1, ControlGames::LEVEL_WIN);
    d.prefs().setInt(levelKey(level), ControlGames::LEVEL_PLAY);
    if (!startToMap(d)) return;
    tap("MapsLevelBtn" + std::to_string(level));
    d.frames(1);
    EXPECT_EQ(d.scene(), ControlData::sceneOfLevel(level));
    newSounds();
}

std::string LevelRun::sprite(const std::string& imageObject) const {
    return spriteOf(d, imageObject);
}

std::vector<std::string> LevelRun::newSounds() {
    std::vector<std::string> fresh = playedSince(d, heard_);
    heard_ = soundMark(d);
    return fresh;
}

int LevelRun::status() const {
    return ControlGames::inStatus;
}

bool LevelRun::won() const {
    return ControlGames::inStatus == ControlGames::GAMES_WIN;
}

void LevelRun::holdInPause() {
    ControlGames::inStatus = ControlGames::GAMES_PAUSE;
    d.engine().setTimeScale(0.02f);
}

void LevelRun::releasePause() {
    ControlGames::inStatus = ControlGames::GAMES_PLAY;
    d.engine().setTimeScale(1);
}
