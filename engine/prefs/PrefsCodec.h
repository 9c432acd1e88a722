#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

using PrefsValues = std::map<std::string, int32_t>;

struct DecodedPrefs {
    PrefsValues values;
    // Keys whose value is anything but a JSON integer that fits in 32 bits, each with a short
    // rendering of what was found.
    std::vector<std::pair<std::string, std::string>> badValues;
};

// Empty when text is not one JSON object.
std::optional<DecodedPrefs> decodePrefs(const std::string& text);
std::string encodePrefs(const PrefsValues& values);

}  // namespace eng
