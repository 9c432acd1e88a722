#include "engine/prefs/PrefsCodec.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"

namespace eng {
namespace {

using Limits = std::numeric_limits<int32_t>;

std::optional<int32_t> asInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        auto u = value.get<uint64_t>();
        if (u <= static_cast<uint64_t>(Limits::max())) return static_cast<int32_t>(u);
    } else if (value.is_number_integer()) {
        auto i = value.get<int64_t>();
        if (i >= Limits::min() && i <= Limits::max()) return static_cast<int32_t>(i);
    }
    // Floats are refused even when whole: this file only ever gets integers written to it.
    return std::nullopt;
}

std::string shortDump(const nlohmann::json& value) {
    constexpr size_t kMax = 40;
    std::string text = value.dump();
    return text.size() > kMax ? text.substr(0, kMax) + "..." : text;
}

}  // namespace

std::optional<DecodedPrefs> decodePrefs(const std::string& text) {
    std::string error;
    auto doc = parseJson(text, error);
    if (!doc || !doc->is_object()) return std::nullopt;
    DecodedPrefs decoded;
    for (const auto& [key, value] : doc->items()) {
        if (auto number = asInt32(value)) {
            decoded.values[key] = *number;
        } else {
            decoded.badValues.emplace_back(key, shortDump(value));
        }
    }
    return decoded;
}

std::string encodePrefs(const PrefsValues& values) {
    // A key set from code may hold bytes that are not UTF-8; replacing them beats failing the save.
    return nlohmann::json(values).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
           "\n";
}

}  // namespace eng
