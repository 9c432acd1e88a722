#include "engine/core/FieldCodec.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace eng {

bool loadNumbers(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount,
                 LoadContext& ctx, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.error(std::string("expected ") + what + ", got " + j.dump());
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.error(std::string("expected ") + what + ", got " + j.dump());
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

bool FieldCodec<Color>::load(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa", as the style guide writes colours.
        std::string s = j;
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](size_t i) { return uint8_t(std::stoi(s.substr(i, 2), nullptr, 16)); };
            out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : uint8_t(255)};
            return true;
        }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        uint8_t v[4] = {255, 255, 255, 255};
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number_integer() || j[i].get<int64_t>() < 0 || j[i].get<int64_t>() > 255)
                ok = false;
            else
                v[i] = uint8_t(j[i].get<int64_t>());
        }
        if (ok) {
            out = {v[0], v[1], v[2], v[3]};
            return true;
        }
    }
    ctx.error("expected a colour [r, g, b(, a)] of 0..255 or \"#rrggbb\", got " + j.dump());
    return false;
}

bool FieldCodec<GameObject*>::load(const nlohmann::json& j, GameObject*& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        ctx.error("expected an object name, got " + j.dump());
        return false;
    }
    std::string name = j;
    ctx.defer([&out, name](LoadContext& c) {
        out = c.resolve(name);
        if (!out) c.error("no object named '" + name + "'");
    });
    return true;
}

bool FieldCodec<const Sprite*>::load(const nlohmann::json& j, const Sprite*& out,
                                     LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        ctx.error("expected a sprite path, got " + j.dump());
        return false;
    }
    out = ctx.engine().resources().sprite(j.get<std::string>());
    if (!out) ctx.error("missing sprite '" + j.get<std::string>() + "'");
    return out != nullptr;
}

bool FieldCodec<const Prefab*>::load(const nlohmann::json& j, const Prefab*& out,
                                     LoadContext& ctx) {
    if (!j.is_string()) {
        ctx.error("expected a prefab path, got " + j.dump());
        return false;
    }
    out = ctx.engine().resources().prefab(j.get<std::string>());
    if (!out) ctx.error("missing or broken prefab '" + j.get<std::string>() + "'");
    return out != nullptr;
}

}  // namespace eng
