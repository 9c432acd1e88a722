#pragma once
#include <nlohmann/json.hpp>

#include "engine/audio/SoundRecipe.h"

namespace eng {

// Turns recipe JSON into a checked SoundRecipe; throws a RecipeError naming the first bad field.
class RecipeReader {
public:
    static SoundRecipe read(const nlohmann::json& recipe);
};

}  // namespace eng
