/*
 * Turns JSON values of screen files into typed members, reporting bad values through the
 * LoadContext and answering false. Plain values are checked and converted on the spot, vectors go
 * through loadNumbers, and asset paths are looked up at once in the host's resources. Object names
 * can refer to objects that do not exist yet, so loadObjectName only queues a lookup that runs
 * later in the load.
 */
#include "engine/core/FieldCodec.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Resources.h"

namespace eng {
namespace {

// Takes j as a T when it is of the kind `fits`, else says what was expected instead.
template <class T>
bool loadKind(const nlohmann::json& j, T& out, LoadContext& ctx, bool fits, const char* expected) {
    // The kind is tested before get, which throws on a type it cannot convert. On a mismatch out
    // keeps its old value.
    if (!fits) {
        ctx.error(std::string("expected ") + expected + ", got " + j.dump());
        return false;
    }
    out = j.get<T>();
    return true;
}

}  // namespace

// The JSON parser stores a literal without a minus sign as unsigned. So 7 enters the range branch
// and is accepted inside it, -7 goes straight to the bottom, and 3000000000 is reported. 2.0 is
// refused too, being a floating-point value.
bool FieldCodec<int>::load(const nlohmann::json& j, int& out, LoadContext& ctx) {
    if (!j.is_number_integer()) {
        ctx.error("expected a whole number, got " + j.dump());
        return false;
    }
    auto v = j.get<int64_t>();
    if (j.is_number_unsigned() || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max()) {
        // Compared as uint64_t because a value above INT64_MAX would have wrapped to a negative
        // number in v.
        if (j.is_number_unsigned() && j.get<uint64_t>() <= uint64_t(INT32_MAX)) {
            out = int(j.get<uint64_t>());
            return true;
        }
        ctx.error("whole number out of 32-bit range: " + j.dump());
        return false;
    }
    out = int(v);
    return true;
}

// The value must already be known to be a number, since get<double> throws on a string or list.
// Both ends of the range are allowed, and a NaN fails the comparison and is reported.
bool numberInRange(const nlohmann::json& v, double limit, bool nonNegative, LoadContext& ctx) {
    const double d = v.get<double>();
    if (d <= limit && d >= (nonNegative ? 0.0 : -limit)) return true;
    std::ostringstream range;
    range << (nonNegative ? 0.0 : -limit) << " to " << limit;
    ctx.error("number out of range (" + range.str() + "): " + v.dump());
    return false;
}

// Other kinds skip the range test, so they get one error, from loadKind.
bool FieldCodec<float>::load(const nlohmann::json& j, float& out, LoadContext& ctx) {
    if (j.is_number() && !numberInRange(j, kMaxScreenNumber, false, ctx)) return false;
    return loadKind(j, out, ctx, j.is_number(), "a number");
}

bool FieldCodec<bool>::load(const nlohmann::json& j, bool& out, LoadContext& ctx) {
    return loadKind(j, out, ctx, j.is_boolean(), "true or false");
}

bool FieldCodec<std::string>::load(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    return loadKind(j, out, ctx, j.is_string(), "a string");
}

// The out array needs room for maxCount floats. Slots past the end of a shorter list are left
// untouched, so callers preset them. A bad entry leaves the earlier ones written; the vector
// codecs read into a local array, so their target changes only on success.
bool loadNumbers(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount,
                 LoadContext& ctx, const char* what, double limit, bool nonNegative) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.error(std::string("expected ") + what + ", got " + j.dump());
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.error(std::string("expected ") + what + ", got " + j.dump());
            return false;
        }
        if (!numberInRange(j[i], limit, nonNegative, ctx)) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

bool FieldCodec<Vec2>::load(const nlohmann::json& j, Vec2& out, LoadContext& ctx) {
    float v[2] = {0, 0};
    if (!loadNumbers(j, v, 2, 2, ctx, "[x, y]")) return false;
    out = {v[0], v[1]};
    return true;
}

// [3, 4] gives (3, 4, 0), as the third slot keeps its preset zero.
bool FieldCodec<Vec3>::load(const nlohmann::json& j, Vec3& out, LoadContext& ctx) {
    float v[3] = {0, 0, 0};
    if (!loadNumbers(j, v, 2, 3, ctx, "[x, y] or [x, y, z]")) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool FieldCodec<Color>::load(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa", as the style guide writes colours.
        std::string s = j;
        // The digits are checked first because std::stoi throws on "zz" and would quietly read
        // "1g" as 1.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            // For "#ff8000" the pairs at 1, 3 and 5 give 255, 128 and 0, and the missing fourth
            // pair makes alpha 255.
            auto byte = [&](size_t i) { return uint8_t(std::stoi(s.substr(i, 2), nullptr, 16)); };
            out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : uint8_t(255)};
            return true;
        }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        uint8_t v[4] = {255, 255, 255, 255};
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            // Tested before narrowing, since uint8_t would turn 256 into 0.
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

// True means only that the value was well formed; an unknown object or unsuitable component is
// reported when the queued lookup runs. Null never calls bind, so the caller clears its target
// first, as the Ref codec does.
bool loadObjectName(const nlohmann::json& j, LoadContext& ctx,
                    std::function<bool(GameObject&)> bind) {
    if (j.is_null()) return true;
    if (!j.is_string()) {
        ctx.error("expected an object name, got " + j.dump());
        return false;
    }
    // The lambda owns its name and bind because it outlives this call. Whatever bind refers to,
    // such as the Ref being filled, must stay at its address until then.
    ctx.defer([name = j.get<std::string>(), bind = std::move(bind)](LoadContext& c) {
        GameObject* o = c.resolve(name);
        if (!o)
            c.error("no object named '" + name + "'");
        else if (!bind(*o))
            c.error("object '" + name + "' has no component of the kind this field needs");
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
    out = ctx.host().resources().sprite(j.get<std::string>());
    if (!out) ctx.error("missing sprite '" + j.get<std::string>() + "'");
    return out != nullptr;
}

// Unlike a sprite, a prefab field does not accept null.
bool FieldCodec<const Prefab*>::load(const nlohmann::json& j, const Prefab*& out,
                                     LoadContext& ctx) {
    if (!j.is_string()) {
        ctx.error("expected a prefab path, got " + j.dump());
        return false;
    }
    out = ctx.host().resources().prefab(j.get<std::string>());
    if (!out) ctx.error("missing or broken prefab '" + j.get<std::string>() + "'");
    if (out) ctx.noteTemplate(out->path);
    return out != nullptr;
}

bool loadList(const nlohmann::json& j, LoadContext& ctx, const std::function<void(size_t)>& resize,
              const std::function<bool(const nlohmann::json&, size_t)>& entry) {
    if (!j.is_array()) {
        ctx.error("expected a list, got " + j.dump());
        return false;
    }
    // Sized once, before reading: a Ref entry's queued lookup holds a reference to its slot, which
    // a later resize could leave dangling.
    resize(j.size());
    bool ok = true;
    // The entry call stands left of && so that it still runs after an earlier failure.
    for (size_t i = 0; i < j.size(); ++i) ok = entry(j[i], i) && ok;
    return ok;
}

}  // namespace eng
