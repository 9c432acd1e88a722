/*
 * Checks the bottle's height each frame during play; resting exactly at kSpilled does not win.
 */
#include "game/levels/physics/ObjectBottle.h"

#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"

void ObjectBottle::onFrame(float) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (object().worldPosition().y < kSpilled) ControlObject::bornEffectWins();
}
