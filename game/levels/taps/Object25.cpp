/*
 * Counts touches in inStatus and sets the rotation from that count instead of adding to the last
 * angle, so touches 1 to 4 give exactly 45, 90, 135 and 180 degrees.
 */
#include "game/levels/taps/Object25.h"

#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/LevelDataChecks.h"

void Object25::describe(eng::ClassBuilder<Object25>& c) {
    c.validate([](Object25& o, eng::LoadContext& ctx) { refuseWithoutTouchArea(o.object(), ctx); });
}

void Object25::onStart() {
    inStatus = 0;
}

void Object25::onTouchDown(const eng::Touch&) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundNumber();
    ++inStatus;
    object().setRotation(float(inStatus) * kStep);
    if (inStatus == kWinningTouch) ControlObject::bornEffectWins();
}
