/*
 * Works out the cost of each JSON recipe in the game's sounds folder without rendering it, prints
 * the figures, and holds the dearest against the engine's limit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/RecipeCost.h"
#include "engine/audio/RecipeReader.h"

namespace {

namespace fs = std::filesystem;

eng::SoundRecipe shipped(const std::string& name) {
    std::ifstream in(fs::path(QZ_SOURCE_ASSETS) / "sounds" / (name + ".json"));
    return eng::RecipeReader::read(nlohmann::json::parse(in));
}

// The ceiling leaves the game's own recipes far below it, so a richer sound still fits.
TEST(RecipeCost, TheGamesRecipesStayFarUnderTheCeiling) {
    double largest = 0;
    std::string which;
    for (const auto& e : fs::directory_iterator(fs::path(QZ_SOURCE_ASSETS) / "sounds")) {
        if (e.path().extension() != ".json") continue;
        const std::string name = e.path().stem().string();
        const eng::RecipeCost cost = eng::RecipeCost::of(shipped(name));
        std::printf("%-12s clip %6.2f s, work %8.1f s\n", name.c_str(), cost.clipSeconds,
                    cost.work);
        if (cost.work > largest) largest = cost.work, which = name;
    }
    // Also catches a folder with no recipes: which would stay empty and fail here, while a largest
    // of 0 would pass the check below.
    EXPECT_EQ(which, "music");
    EXPECT_LT(largest * 10, eng::kMaxRecipeWork) << which << " costs " << largest;
}
}  // namespace
