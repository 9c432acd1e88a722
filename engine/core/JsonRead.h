#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Copying, comparing or printing a JSON value recurses once per level of nesting, so text from
// outside is refused before a value deeper than this is ever built. Our own files stay well
// under a tenth of it.
constexpr int kJsonMaxDepth = 256;

// Parses text from outside the program without throwing. On failure returns nullopt and puts
// the reason (no file name) in error: not JSON, a number no double holds, or nested deeper than
// kJsonMaxDepth.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error);
std::optional<nlohmann::ordered_json> parseOrderedJson(std::string_view text, std::string& error);

}  // namespace eng
