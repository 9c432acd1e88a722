/*
 * Matches presses against one counter, inButton, which is both the number of right presses and the
 * id due next. btnButton advances it or falls back to reloadAll, which the screen can also call as
 * a handler.
 */
#include "game/levels/sequences/Object31.h"

#include "engine/ui/Image.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/WrongTry.h"

namespace {
const char* kDark = "Lv1/31_0";
const char* kLit = "Lv1/31_1";
}  // namespace

void Object31::describe(eng::ClassBuilder<Object31>& c) {
    c.field("arrButton", &Object31::arrButton, kButtons)
        .required()
        .field("arrPaperLetter", &Object31::arrPaperLetter, kButtons)
        .required()
        .handler("btnButton", &Object31::btnButton, 0, kButtons - 1)
        .handler("reloadAll", &Object31::reloadAll)
        .usesSprite(kDark)
        .usesSprite(kLit);
}

void Object31::onStart() {
    inButton = 0;
}

void Object31::btnButton(int inID) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (inID < 0 || inID >= kButtons) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundNumber();
    // A wrong press is not a new start: after 0 and 1, pressing 0 clears the counter, and 0 has to
    // be pressed again.
    if (inID != inButton) {
        reloadAll();
        raiseWrongTry(arrButton, WrongLook::Reset);
        return;
    }
    arrButton[size_t(inID)]->setSprite(kLit);
    ++inButton;
    // Ids are accepted only in turn, so the last id arriving here means all four are lit.
    if (inID != kButtons - 1) return;
    for (auto& letter : arrPaperLetter) letter->setActive(true);
    ControlObject::bornEffectWins();
}

void Object31::reloadAll() {
    inButton = 0;
    for (int i = 0; i < kButtons; ++i) arrButton[size_t(i)]->setSprite(kDark);
}
