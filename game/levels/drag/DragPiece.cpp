/*
 * Moves a piece by the finger's position plus an offset; grab has to store that offset before
 * follow uses it.
 */
#include "game/levels/drag/DragPiece.h"

#include "game/core/ControlGames.h"

void DragPiece::grab(const eng::Touch& t) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    v3_Offer = object().worldPosition() - t.world;
}

void DragPiece::follow(const eng::Touch& t) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    object().setWorldPosition(t.world + v3_Offer);
}
