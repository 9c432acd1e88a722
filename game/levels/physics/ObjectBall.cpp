/*
 * Polls touch and height each frame, and does neither once the status has left GAMES_PLAY.
 */
#include "game/levels/physics/ObjectBall.h"

#include "engine/runtime/Engine.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"

void ObjectBall::onFrame(float) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    const eng::Input& in = engine().input();
    if (in.touchBegan()) ControlObject::bornEffectTouch(in.touch().world);
    // A ball at exactly -10 is still in play.
    if (object().worldPosition().y < kFloor) ControlObject::bornEffectLose();
}
