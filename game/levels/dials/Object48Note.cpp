/*
 * Hides its object on the first frame that finds the game won.
 */
#include "game/levels/dials/Object48Note.h"

#include "game/core/ControlGames.h"

void Object48Note::onFrame(float) {
    if (ControlGames::inStatus == ControlGames::GAMES_WIN && object().activeSelf())
        object().setActive(false);
}
