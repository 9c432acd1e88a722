/*
 * Runs the shared start, then sets the inButton counter to zero.
 */
#include "game/levels/controllers/GamesScene8.h"

#include "game/core/ControlGames.h"

void GamesScene8::onStart() {
    SceneController::onStart();
    ControlGames::inButton = 0;
}
