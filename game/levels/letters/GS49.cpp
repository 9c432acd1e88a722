/*
 * Sets numLenght before the base start, which counts the tiles through tileCount().
 */
#include "game/levels/letters/GS49.h"

void GS49::describe(eng::ClassBuilder<GS49>& c) {
    describeTiles(c, kTiles);
}

void GS49::onStart() {
    numLenght = kTiles;
    LetterTiles::onStart();
}

int GS49::tileCount() const {
    return numLenght;
}
