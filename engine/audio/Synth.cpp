/*
 * Turns a JSON recipe into samples in two stages, a check and then the rendering, and reports a
 * RecipeError as a message.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/RecipeError.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/RecipeRenderer.h"

namespace eng {

bool Synth::render(const nlohmann::json& recipe, AudioClip& clip, std::string& error) {
    // Emptied before the check, so a rejected recipe can't leave the previous sound in the clip.
    clip.samples.clear();
    std::optional<SoundRecipe> checked = read(recipe, error);
    if (!checked) return false;
    RecipeRenderer::render(*checked, clip);
    return true;
}

std::optional<SoundRecipe> Synth::read(const nlohmann::json& recipe, std::string& error) {
    try {
        SoundRecipe checked = RecipeReader::read(recipe);
        error.clear();
        return checked;
    } catch (const RecipeError& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace eng
