/*
 * Keeps progress, hint and skip counts and audio switches in static values backed by the attached
 * engine's preferences. Level statuses are read from the preferences each time, while counts and
 * switches go through paired load and store calls. Winning or skipping raises the level's status,
 * steps mLevel on, opens the next level if it is new, then saves. With no engine attached nothing
 * is stored, though mLevel still moves.
 */
#include "game/core/ControlData.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"

void (*ControlData::onNewLevelReached)() = nullptr;
eng::Engine* ControlData::engine_ = nullptr;
int32_t ControlData::mLevel = 1;
int32_t ControlData::mLevelMax = 1;
int32_t ControlData::inRate = 0;
int32_t ControlData::mHintAmount = 0;
int32_t ControlData::mSkipAmount = 0;
bool ControlData::isHintUpdate = true;
bool ControlData::isSkipUpdate = true;

const std::array<std::string, 26> ControlData::arrAlphabet = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

// Indexed by level minus one: level 1 plays scene 9, level 2 scene 23 and level 16 scene 2; from
// level 17 on the scene is the level plus 7.
const std::array<int32_t, 63> ControlData::arrLevelScene = {
    9,  23, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 2,  24, 25, 26, 27, 28,
    29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,
    50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70};

void ControlData::attach(eng::Engine* engine) {
    engine_ = engine;
}

void ControlData::reset() {
    mLevel = 1;
    mLevelMax = 1;
    inRate = 0;
    mHintAmount = 0;
    mSkipAmount = 0;
    isHintUpdate = true;
    isSkipUpdate = true;
}

std::string ControlData::levelKey(int32_t level) {
    return std::string(ControlGames::TEXT_LEVEL_STATUS) + std::to_string(level);
}

int32_t ControlData::getLevelStatus(int32_t inL) {
    // Level 1 counts as open even with nothing stored, so a new player has somewhere to start.
    int32_t def = inL == 1 ? ControlGames::LEVEL_PLAY : ControlGames::LEVEL_LOCK;
    return engine_ ? engine_->prefs().getInt(levelKey(inL), def) : def;
}

bool ControlData::allLevelsWon() {
    for (int32_t l = 1; l <= ControlGames::LEVEL_MAX; ++l)
        if (getLevelStatus(l) != ControlGames::LEVEL_WIN) return false;
    return true;
}

void ControlData::setLevelStatus(int32_t inLevel, int32_t inStatus) {
    if (raiseLevelStatus(inLevel, inStatus)) save();
}

bool ControlData::raiseLevelStatus(int32_t inLevel, int32_t inStatus) {
    // Statuses only climb, so replaying a won level, stored as 5, cannot bring it back down.
    if (!engine_ || getLevelStatus(inLevel) >= inStatus) return false;
    engine_->prefs().setInt(levelKey(inLevel), inStatus);
    return true;
}

void ControlData::save() {
    if (engine_) engine_->prefs().save();
}

void ControlData::loadLevelMax() {
    // Runs through all levels instead of stopping at the first locked one, so the highest open
    // level counts even with gaps below it.
    for (int32_t l = 1; l <= ControlGames::LEVEL_MAX; ++l)
        if (getLevelStatus(l) > ControlGames::LEVEL_LOCK) mLevelMax = l;
}

int32_t ControlData::sceneNumberOfLevel(int32_t level) {
    // Level 0 clamps to 1 and gives scene 9; level 99 clamps to 63 and gives scene 70.
    int32_t i = std::clamp(level, 1, ControlGames::LEVEL_AMOUNT) - 1;
    return arrLevelScene[size_t(i)];
}

std::string ControlData::sceneOfLevel(int32_t level) {
    return "GamesScene" + std::to_string(sceneNumberOfLevel(level));
}

void ControlData::sendLevel() {
    // After the last win mLevel is 46; it is pulled back to 45 here for good, so isPastLastLevel
    // turns false again.
    if (mLevel > ControlGames::LEVEL_MAX) mLevel = ControlGames::LEVEL_MAX;
    if (engine_) engine_->openScene(sceneOfLevel(mLevel));
}

bool ControlData::isPastLastLevel() {
    return mLevel > ControlGames::LEVEL_MAX;
}

void ControlData::sendNextLevel() {
    if (!isPastLastLevel())
        sendLevel();
    else if (engine_)
        engine_->openScene("MapsLevel");
}

// Each player action below ends in one save holding all it changed, so a kill leaves the state
// before the action or after it: never a won level whose next level is still locked.
void ControlData::sendGameWins() {
    raiseLevelStatus(mLevel, ControlGames::LEVEL_WIN);
    mLevel = mLevel + 1;
    // Winning level 7 with mLevelMax at 7 makes mLevel 8 and goes on to open level 8; winning
    // level 3 again, or the last level, 45, only saves.
    if (mLevel <= mLevelMax || mLevel > ControlGames::LEVEL_MAX) {
        save();
        return;
    }
    mLevelMax = mLevel;
    raiseLevelStatus(mLevel, ControlGames::LEVEL_PLAY);
    save();
    // Called after the save, so a listener finds the new level already stored.
    if (onNewLevelReached) onNewLevelReached();
}

void ControlData::sendGameSkip() {
    if (engine_) engine_->setTimeScale(1);
    // A skip after a hint has its own status, 4, so neither fact is lost; a won level matches
    // neither case and keeps its 5.
    int32_t s = getLevelStatus(mLevel);
    if (s == ControlGames::LEVEL_PLAY)
        raiseLevelStatus(mLevel, ControlGames::LEVEL_SKIP);
    else if (s == ControlGames::LEVEL_HINT)
        raiseLevelStatus(mLevel, ControlGames::LEVEL_SKIP_AND_HINT);
    mLevel = mLevel + 1;
    if (mLevel > mLevelMax) {
        mLevelMax = mLevel;
        raiseLevelStatus(mLevel, ControlGames::LEVEL_PLAY);
    }
    // A skip spent on this goes in the same save as the skip itself.
    if (engine_ && engine_->prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, 0) != mSkipAmount)
        engine_->prefs().setInt(ControlGames::TEXT_SKIP_AMOUNT, mSkipAmount);
    save();
    if (engine_) engine_->openScene("MapsLevel");
}

void ControlData::getHintAmount() {
    if (engine_) mHintAmount = engine_->prefs().getInt(ControlGames::TEXT_HINT_AMOUNT, 0);
}

void ControlData::setHintAmount() {
    // A hint's 2 would be refused on a level already skipped at 3, so that case rises to 4
    // instead.
    int32_t s = getLevelStatus(mLevel);
    if (s <= ControlGames::LEVEL_PLAY)
        raiseLevelStatus(mLevel, ControlGames::LEVEL_HINT);
    else if (s == ControlGames::LEVEL_SKIP)
        raiseLevelStatus(mLevel, ControlGames::LEVEL_SKIP_AND_HINT);
    if (!engine_) return;
    engine_->prefs().setInt(ControlGames::TEXT_HINT_AMOUNT, mHintAmount);
    save();
}

void ControlData::getSkipAmount() {
    if (engine_) mSkipAmount = engine_->prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, 0);
}

void ControlData::setSkipAmount() {
    if (!engine_) return;
    engine_->prefs().setInt(ControlGames::TEXT_SKIP_AMOUNT, mSkipAmount);
    engine_->prefs().save();
}

void ControlData::loadAudio() {
    if (!engine_) return;
    // Both switches read as 1 until a choice has been stored.
    ControlAudio::inMusic = engine_->prefs().getInt(ControlGames::TEXT_AUDIO_MUSIC, 1);
    ControlAudio::inSound = engine_->prefs().getInt(ControlGames::TEXT_AUDIO_SOUND, 1);
}

void ControlData::setAudio() {
    if (!engine_) return;
    engine_->prefs().setInt(ControlGames::TEXT_AUDIO_MUSIC, ControlAudio::inMusic);
    engine_->prefs().setInt(ControlGames::TEXT_AUDIO_SOUND, ControlAudio::inSound);
    engine_->prefs().save();
}

int32_t ControlData::GetRate() {
    return engine_ ? engine_->prefs().getInt(ControlGames::TEXT_IN_RATE, 0) : 0;
}

void ControlData::SetRate() {
    if (!engine_) return;
    engine_->prefs().setInt(ControlGames::TEXT_IN_RATE, 1);
    engine_->prefs().save();
}
