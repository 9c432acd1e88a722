/*
 * Chains the recipe reader into the renderer and turns a thrown RecipeError into a false return
 * with its text; other exceptions pass through.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/RecipeError.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/RecipeRenderer.h"

namespace eng {

bool Synth::render(const nlohmann::json& recipe, AudioClip& clip, std::string& error) {
    clip.samples.clear();
    try {
        RecipeRenderer::render(RecipeReader::read(recipe), clip);
    } catch (const RecipeError& e) {
        error = e.what();
        return false;
    }
    error.clear();
    return true;
}

}  // namespace eng
