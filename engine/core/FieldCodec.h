#pragma once
#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// The codecs' bodies live in FieldCodec.cpp: every behaviour header reaches this one through
// the registry, and the JSON library is too heavy to parse in each of them. The templates below
// only pass the document on to those bodies.

namespace eng {

struct Sprite;
struct Prefab;

// Every number of a screen stays within this: a float holds far more, but past it the sums and
// products of a frame (a position times a parent's scale, a speed times the frame time) could
// leave what a float holds. The game's own screens stay under 5000.
constexpr double kMaxScreenNumber = 1e6;
// Positions and sizes, in world units or canvas pixels: the widest screen is a few thousand
// pixels across.
constexpr double kMaxExtent = 1e5;
// A scale past this would put a child of an ordinary position out of the world.
constexpr double kMaxScale = 1e3;

// Reads one field value of a screen file into a member. Returns false after reporting.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<int> {
    static bool load(const nlohmann::json& j, int& out, LoadContext& ctx);
};

template <>
struct FieldCodec<float> {
    static bool load(const nlohmann::json& j, float& out, LoadContext& ctx);
};

template <>
struct FieldCodec<bool> {
    static bool load(const nlohmann::json& j, bool& out, LoadContext& ctx);
};

template <>
struct FieldCodec<std::string> {
    static bool load(const nlohmann::json& j, std::string& out, LoadContext& ctx);
};

// Reads 2 to 3 numbers, each within +-limit (or 0..limit when nonNegative).
bool loadNumbers(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount,
                 LoadContext& ctx, const char* what, double limit = kMaxScreenNumber,
                 bool nonNegative = false);
// Whether v is within the range, reporting it as out of range when not.
bool numberInRange(const nlohmann::json& v, double limit, bool nonNegative, LoadContext& ctx);

template <>
struct FieldCodec<Vec2> {
    static bool load(const nlohmann::json& j, Vec2& out, LoadContext& ctx);
};

template <>
struct FieldCodec<Vec3> {
    static bool load(const nlohmann::json& j, Vec3& out, LoadContext& ctx);
};

template <>
struct FieldCodec<Color> {
    static bool load(const nlohmann::json& j, Color& out, LoadContext& ctx);
};

// Reads an object name (or null, naming nothing) and queues its lookup for when every object
// of the load exists; `bind` then gets the object and answers whether it has what the field
// needs.
bool loadObjectName(const nlohmann::json& j, LoadContext& ctx,
                    std::function<bool(GameObject&)> bind);

// A reference to another object of the screen, or to a component of it, by the object's name.
// It reads as null once its target is freed.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool load(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        out.reset();
        return loadObjectName(j, ctx, [&out](GameObject& o) {
            if constexpr (std::is_same_v<T, GameObject>)
                out.reset(&o);
            else
                out.reset(o.get<T>());
            return bool(out);
        });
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

// Reads a list: `resize` gets its length, then `entry` reads each entry (all of them, so that
// every bad one is reported).
bool loadList(const nlohmann::json& j, LoadContext& ctx, const std::function<void(size_t)>& resize,
              const std::function<bool(const nlohmann::json&, size_t)>& entry);

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool load(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        return loadList(
            j, ctx,
            [&out](size_t n) {
                out.clear();
                out.resize(n);
            },
            [&out, &ctx](const nlohmann::json& e, size_t i) {
                if constexpr (std::is_same_v<T, bool>) {
                    bool b = false;
                    bool ok = FieldCodec<bool>::load(e, b, ctx);
                    out[i] = b;
                    return ok;
                } else {
                    return FieldCodec<T>::load(e, out[i], ctx);
                }
            });
    }
};

}  // namespace eng
