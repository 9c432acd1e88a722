#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace eng {

// Renders sounds from JSON recipes (the format is in assets/sounds/README.md), so the game
// ships a few kilobytes of text instead of recorded audio.
class Synth {
public:
    // Fills clip.samples (the name is left as it is). On a malformed recipe returns false,
    // empties the samples and sets `error` to "FIELD: PROBLEM".
    static bool render(const nlohmann::json& recipe, AudioClip& clip, std::string& error);
    // The checked recipe, for RecipeRenderer; nothing on a malformed one, with `error` set.
    static std::optional<SoundRecipe> read(const nlohmann::json& recipe, std::string& error);
};

}  // namespace eng
