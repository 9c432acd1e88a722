#pragma once
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

struct Sprite;
struct Prefab;

// Reads one field value of a screen file into a member. Returns false after reporting.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<int> {
    static bool load(const nlohmann::json& j, int& out, LoadContext& ctx) {
        if (!j.is_number_integer()) {
            ctx.error("expected a whole number, got " + j.dump());
            return false;
        }
        auto v = j.get<int64_t>();
        if (j.is_number_unsigned() || v < std::numeric_limits<int32_t>::min() ||
            v > std::numeric_limits<int32_t>::max()) {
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
};

template <>
struct FieldCodec<float> {
    static bool load(const nlohmann::json& j, float& out, LoadContext& ctx) {
        if (!j.is_number()) {
            ctx.error("expected a number, got " + j.dump());
            return false;
        }
        out = j.get<float>();
        return true;
    }
};

template <>
struct FieldCodec<bool> {
    static bool load(const nlohmann::json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) {
            ctx.error("expected true or false, got " + j.dump());
            return false;
        }
        out = j.get<bool>();
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool load(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) {
            ctx.error("expected a string, got " + j.dump());
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
};

bool loadNumbers(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount,
                 LoadContext& ctx, const char* what);

template <>
struct FieldCodec<Vec2> {
    static bool load(const nlohmann::json& j, Vec2& out, LoadContext& ctx) {
        float v[2] = {0, 0};
        if (!loadNumbers(j, v, 2, 2, ctx, "[x, y]")) return false;
        out = {v[0], v[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static bool load(const nlohmann::json& j, Vec3& out, LoadContext& ctx) {
        float v[3] = {0, 0, 0};
        if (!loadNumbers(j, v, 2, 3, ctx, "[x, y] or [x, y, z]")) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

template <>
struct FieldCodec<Color> {
    static bool load(const nlohmann::json& j, Color& out, LoadContext& ctx);
};

// A reference to another object of the screen, by name.
template <>
struct FieldCodec<GameObject*> {
    static bool load(const nlohmann::json& j, GameObject*& out, LoadContext& ctx);
};

// A reference to a component of another object, by that object's name.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
    static bool load(const nlohmann::json& j, T*& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) {
            ctx.error("expected an object name, got " + j.dump());
            return false;
        }
        std::string name = j.get<std::string>();
        ctx.defer([&out, name](LoadContext& c) {
            GameObject* o = c.resolve(name);
            if (!o) {
                c.error("no object named '" + name + "'");
                return;
            }
            out = o->get<T>();
            if (!out)
                c.error("object '" + name + "' has no component of the kind this field needs");
        });
        return true;
    }
};

// A reference that reads as null once its target is freed; filled like the raw pointers above.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool load(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        out.reset();
        if (j.is_null()) return true;
        if (!j.is_string()) {
            ctx.error("expected an object name, got " + j.dump());
            return false;
        }
        std::string name = j.get<std::string>();
        ctx.defer([&out, name](LoadContext& c) {
            GameObject* o = c.resolve(name);
            if (!o) {
                c.error("no object named '" + name + "'");
                return;
            }
            if constexpr (std::is_same_v<T, GameObject>) {
                out.reset(o);
            } else {
                out.reset(o->get<T>());
                if (!out)
                    c.error("object '" + name + "' has no component of the kind this field needs");
            }
        });
        return true;
    }
};

template <>
struct FieldCodec<const Sprite*> {
    static bool load(const nlohmann::json& j, const Sprite*& out, LoadContext& ctx);
};

template <>
struct FieldCodec<const Prefab*> {
    static bool load(const nlohmann::json& j, const Prefab*& out, LoadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool load(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.error("expected a list, got " + j.dump());
            return false;
        }
        out.clear();
        out.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                ok = FieldCodec<bool>::load(j[i], b, ctx) && ok;
                out[i] = b;
            } else {
                ok = FieldCodec<T>::load(j[i], out[i], ctx) && ok;
            }
        }
        return ok;
    }
};

}  // namespace eng
