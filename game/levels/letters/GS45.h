#pragma once
#include "game/levels/letters/LetterTiles.h"

// Four letter tiles to swap into the place the hint names.
class GS45 : public LetterTiles {
public:
    static constexpr int kTiles = 4;
    static void describe(eng::ClassBuilder<GS45>& c);

protected:
    int tileCount() const override;
};
