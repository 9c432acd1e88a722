#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// A malformed recipe: what() reads "FIELD: PROBLEM", with FIELD a path such as
// "parts[2].env.attack".
class RecipeError : public std::runtime_error {
public:
    RecipeError(const std::string& field, const std::string& problem)
        : std::runtime_error(field.empty() ? problem : field + ": " + problem) {}
};

}  // namespace eng
