/*
 * Walks a position, inStatus, along the answer. The position picks both the entry to compare and
 * the image to light, and a miss sends it back to 0.
 */
#include "game/levels/sequences/Object35.h"

#include "engine/ui/Image.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/LevelDataChecks.h"
#include "game/levels/common/WrongTry.h"

void Object35::describe(eng::ClassBuilder<Object35>& c) {
    c.field("arrAnswer", &Object35::arrAnswer, kLength)
        .required()
        .field("arrImg", &Object35::arrImg, kLength)
        .required()
        .field("imgOn", &Object35::imgOn)
        .required()
        .field("imgOff", &Object35::imgOff)
        .required()
        .handler("btnButton", &Object35::btnButton, 0, kLastId)
        .validate([](Object35& o, eng::LoadContext& ctx) {
            eng::LoadContext::At at(ctx, "arrAnswer");
            // btnButton drops ids outside this range, so such an entry could never be matched.
            refuseEntriesOutside(o.arrAnswer, 0, kLastId, "a button id", ctx);
        });
}

void Object35::onStart() {
    inStatus = 0;
}

void Object35::btnButton(int inB) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    // After the fifth right press inStatus is 5, which must not index arrAnswer.
    if (inB < 0 || inB > kLastId || inStatus >= kLength) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundButton();
    if (inB == arrAnswer[size_t(inStatus)]) {
        arrImg[size_t(inStatus)]->setSprite(imgOn);
        if (++inStatus == kLength) ControlObject::bornEffectWins();
        return;
    }
    // The missed press is dropped, not tried as the first entry: with an answer starting 3, 1,
    // pressing 3, 3 leaves the position at 0.
    for (int i = 0; i < kLength; ++i) arrImg[size_t(i)]->setSprite(imgOff);
    inStatus = 0;
    raiseWrongTry(arrImg, WrongLook::Reset);
}
