/*
 * Turns one touch into a flush and a delayed win. onTouchDown drops isTouch, so later touches are
 * ignored, and sets the shared inButton to 1, which sends the swimmers of Object28 away on their
 * next leg. onFrame then counts timeCountWin down.
 */
#include "game/levels/water/Object28Touch.h"

#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/LevelDataChecks.h"

void Object28Touch::describe(eng::ClassBuilder<Object28Touch>& c) {
    c.field("mFlush", &Object28Touch::mFlush).validate([](Object28Touch& h, eng::LoadContext& ctx) {
        refuseWithoutTouchArea(h.object(), ctx);
    });
}

void Object28Touch::onStart() {
    isTouch = true;
    timeCountWin = 0;
}

void Object28Touch::onTouchDown(const eng::Touch&) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY || !isTouch) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundWaterFlush();
    isTouch = false;
    object().setRotation(-15);
    ControlGames::inButton = 1;
    timeCountWin = kSecondsToWin;
    if (mFlush) mFlush->setActive(true);
}

void Object28Touch::onFrame(float dt) {
    if (timeCountWin <= 0) return;
    timeCountWin -= dt;
    // Reached only on the frame that crosses zero, since later frames return at the top; the win
    // is started once.
    if (timeCountWin <= 0) ControlObject::bornEffectWins();
}
