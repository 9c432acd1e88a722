#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"

namespace eng {

// The top level of a screen or prefab file: its object list and, for a screen, the settings it
// gives the whole screen. Opening a screen and checking a file both read it here, so a file the
// check passes is a file that opens.
struct ScreenDocument {
    nlohmann::json objects;
    std::optional<Color> background;
    std::optional<Vec2> gravity;

    // Reads `file`; each fault is one error. Nothing is returned when there was any.
    static std::optional<ScreenDocument> read(ObjectHost& host, const std::string& file,
                                              bool isPrefab, std::vector<LoadError>& errors);
};

}  // namespace eng
