/*
 * Gives LetterTiles its count of four, for the load checks and in play.
 */
#include "game/levels/letters/GS45.h"

void GS45::describe(eng::ClassBuilder<GS45>& c) {
    describeTiles(c, kTiles);
}

int GS45::tileCount() const {
    return kTiles;
}
