#pragma once
#include "engine/audio/SoundRecipe.h"

namespace eng {

// What rendering a checked recipe takes, in seconds of sound made at the clip's rate: each
// voice once, and once more for each filter stage it runs through, each strike of a note mixed
// in, and the clip mixed from all of them. A field's range alone does not bound it: a long
// part scattered a thousand times through four filters of four stages is within every range.
struct RecipeCost {
    double clipSeconds = 0;
    double work = 0;

    static RecipeCost of(const SoundRecipe& recipe);
};

// The most a recipe may cost: eleven times the game's largest, the music (721 s), and about a
// second of one core's time.
constexpr double kMaxRecipeWork = 8000;

}  // namespace eng
