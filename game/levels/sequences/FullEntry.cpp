/*
 * Works on state borrowed by reference from a caller, who must ask accepts before press, because
 * press itself checks nothing. A full entry leaves count_ at length_, so accepts refuses input
 * until clear sets it back to 0; after a wrong entry countDown does that when the pause ends.
 */
#include "game/levels/sequences/FullEntry.h"

#include "engine/core/LoadContext.h"
#include "engine/ui/Image.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/LevelDataChecks.h"
#include "game/levels/common/WrongTry.h"

bool FullEntry::accepts(int id) const {
    return ControlGames::inStatus == ControlGames::GAMES_PLAY && pause_ <= 0 && id >= 0 &&
           id <= lastId_ && count_ < length_;
}

void FullEntry::press(int id) {
    if (auto* audio = ControlAudio::_instance) audio->mSoundNumber();
    indicators_[size_t(count_)]->setSprite(on_);
    value_[size_t(count_)] = id;
    if (++count_ < length_) return;
    if (isRight()) {
        ControlObject::bornEffectWins();
        return;
    }
    // The wrong entry stays lit through the pause, so the reaction shows what is about to clear.
    pause_ = pauseSeconds_;
    raiseWrongTry(indicators_, WrongLook::Reset);
}

void FullEntry::countDown(float dt) {
    if (pause_ <= 0) return;
    // With a pause of 0.5 and frames of 0.2, the third step reaches -0.1 and clears.
    pause_ -= dt;
    if (pause_ > 0) return;
    pause_ = 0;
    clear();
}

void FullEntry::clear() {
    // Old ids stay in value_, since new presses overwrite them all before isRight reads the list
    // again.
    count_ = 0;
    for (int i = 0; i < length_; ++i) indicators_[size_t(i)]->setSprite(off_);
}

bool FullEntry::isRight() const {
    for (int i = 0; i < length_; ++i)
        if (value_[size_t(i)] != answer_[size_t(i)]) return false;
    return true;
}

void FullEntry::refuseAnswerOutsideTheIds(const char* answerField, eng::LoadContext& ctx) const {
    eng::LoadContext::At at(ctx, answerField);
    refuseEntriesOutside(answer_, 0, lastId_, "a button id", ctx);
}
