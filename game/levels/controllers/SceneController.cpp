/*
 * Sets the status to play and calls mLoadBegin at the start, then passes the touch to
 * bornEffectPress on frames where one begins.
 */
#include "game/levels/controllers/SceneController.h"

#include "engine/runtime/Engine.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"

void SceneController::onStart() {
    ControlGames::inStatus = ControlGames::GAMES_PLAY;
    ControlObject::mLoadBegin();
}

void SceneController::onFrame(float) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    const eng::Input& in = engine().input();
    if (in.touchBegan()) ControlObject::bornEffectPress(in.touch());
}
