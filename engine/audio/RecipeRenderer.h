#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipStore.h"
#include "engine/audio/ParallelFor.h"
#include "engine/audio/SoundRecipe.h"

namespace eng {

// Mixes the parts and tracks of a checked recipe into a clip.
class RecipeRenderer {
public:
    // A song's voices are rendered on up to `workers` threads; the clip is the same for any
    // number of them.
    static void render(const SoundRecipe& recipe, AudioClip& clip,
                       unsigned workers = renderWorkers());
    // The same into a store, which need not hold the whole clip at once.
    static void render(const SoundRecipe& recipe, ClipStore& store,
                       unsigned workers = renderWorkers());
    // The length of the clip render() makes.
    static double clipSeconds(const SoundRecipe& recipe);
    static int clipFrames(const SoundRecipe& recipe);
};

}  // namespace eng
