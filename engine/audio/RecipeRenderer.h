#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace eng {

// Mixes the parts and tracks of a checked recipe into a clip.
class RecipeRenderer {
public:
    static void render(const SoundRecipe& recipe, AudioClip& clip);
    // The length of the clip render() makes.
    static double clipSeconds(const SoundRecipe& recipe);
};

}  // namespace eng
