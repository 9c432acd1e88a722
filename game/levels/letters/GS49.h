#pragma once
#include "game/levels/letters/LetterTiles.h"

// Six letter tiles to swap into the sea the hint names, its two words run together.
class GS49 : public LetterTiles {
public:
    static constexpr int kTiles = 6;
    int numLenght = kTiles;

    static void describe(eng::ClassBuilder<GS49>& c);
    void onStart() override;

protected:
    int tileCount() const override;
};
