/*
 * Picks an animation state from named integer parameters and plays it on the object as sprite
 * frames, a property tween or both. Setting a parameter, or starting, runs choose(), which
 * restarts the clock on a change of state and hands back a property the old state had tweened.
 * From then on onFrame() advances the clock and applyPose() works the pose out from the elapsed
 * time and the rest values, not from the previous frame, so errors don't build up. The rest values
 * are recorded in onStart(), and no pose is applied before it. The codecs load the states from
 * JSON.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"

namespace eng {

// Entries are added to what `out` already holds, and a repeated name is overwritten. Loading stops
// at the first bad value, leaving the earlier ones stored.
template <>
struct FieldCodec<std::map<std::string, int>> {
    static bool load(const nlohmann::json& j, std::map<std::string, int>& out, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.error("expected {\"name\": whole number, ...}, got " + j.dump());
            return false;
        }
        for (auto& [k, v] : j.items()) {
            int n = 0;
            if (!FieldCodec<int>::load(v, n, ctx)) return false;
            out[k] = n;
        }
        return true;
    }
};

bool FieldCodec<AnimState>::load(const nlohmann::json& j, AnimState& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.error("an animation state is an object, got " + j.dump());
        return false;
    }
    // `ok &=` still runs the load on its right after an earlier failure, so one pass reports the
    // problems of several keys.
    bool ok = true;
    for (auto& [k, v] : j.items()) {
        if (k == "name")
            ok &= FieldCodec<std::string>::load(v, out.name, ctx);
        else if (k == "when")
            ok &= FieldCodec<std::map<std::string, int>>::load(v, out.when, ctx);
        else if (k == "frames")
            ok &= FieldCodec<std::vector<const Sprite*>>::load(v, out.frames, ctx);
        else if (k == "fps")
            ok &= FieldCodec<float>::load(v, out.fps, ctx);
        else if (k == "loop")
            ok &= FieldCodec<bool>::load(v, out.loop, ctx);
        else if (k == "property")
            ok &= FieldCodec<std::string>::load(v, out.property, ctx);
        else if (k == "from")
            ok &= FieldCodec<std::vector<float>>::load(v, out.from, ctx);
        else if (k == "to")
            ok &= FieldCodec<std::vector<float>>::load(v, out.to, ctx);
        else if (k == "seconds")
            ok &= FieldCodec<float>::load(v, out.seconds, ctx);
        else if (k == "pingpong")
            ok &= FieldCodec<bool>::load(v, out.pingpong, ctx);
        else {
            ctx.error("unknown key '" + k + "' in an animation state");
            ok = false;
        }
    }
    // Checked after the loop because the keys may come in any order, and the tween rules need
    // property, from and to together.
    const std::string& p = out.property;
    if (!p.empty() && p != "position" && p != "scale" && p != "rotation" && p != "alpha") {
        ctx.error("tween property must be position, scale, rotation or alpha");
        ok = false;
    }
    if (!p.empty() && (out.from.empty() || out.from.size() != out.to.size())) {
        ctx.error("a tween needs \"from\" and \"to\" of the same length");
        ok = false;
    }
    return ok;
}

void Animator::describe(ClassBuilder<Animator>& c) {
    c.field("states", &Animator::states, 1).field("parameters", &Animator::parameters);
}

// Setting a value that leaves the same state selected doesn't restart it, since choose() returns
// early then.
void Animator::setInteger(const std::string& name, int value) {
    parameters[name] = value;
    choose();
}

int Animator::getInteger(const std::string& name) const {
    auto it = parameters.find(name);
    return it == parameters.end() ? 0 : it->second;
}

const std::string& Animator::currentName() const {
    static const std::string none;
    return current_ ? current_->name : none;
}

void Animator::onStart() {
    restPos_ = object().position();
    restScale_ = object().scale();
    restRot_ = object().rotation();
    if (auto* img = object().get<Image>()) restAlpha_ = img->color.a;
    rested_ = true;
    current_ = nullptr;  // a state chosen before the start still gets its pose now
    choose();
}

// The first match wins, so the order of `states` is a priority: one with an empty `when` matches
// always and hides those after it. With no match, current_ becomes null. It points into `states`,
// so the vector must not be reallocated while a state is selected.
void Animator::choose() {
    const AnimState* pick = nullptr;
    for (auto& s : states) {
        bool match = true;
        // A parameter that was never set reads as 0, so a condition of 0 holds from the outset.
        for (auto& [k, v] : s.when) match &= getInteger(k) == v;
        if (match) {
            pick = &s;
            break;
        }
    }
    if (pick == current_) return;
    const AnimState* left = current_;
    current_ = pick;
    t_ = 0;
    // When the new state tweens the same property there is nothing to restore, as applyPose()
    // overwrites it at once.
    if (left && !left->property.empty() && (!pick || pick->property != left->property))
        restore(left->property);
    applyPose();
}

// A state that tweened a property hands it back at rest, or a state without a tween of its
// own would keep whatever tilt or offset the last one stopped at.
void Animator::restore(const std::string& property) {
    if (!rested_) return;
    if (property == "position")
        object().setPosition(restPos_);
    else if (property == "scale")
        object().setScale(restScale_);
    else if (property == "rotation")
        object().setRotation(restRot_);
    else if (property == "alpha")
        if (auto* img = object().get<Image>()) img->color.a = restAlpha_;
}

void Animator::onFrame(float dt) {
    if (!current_) return;
    t_ += dt;
    applyPose();
}

void Animator::applyPose() {
    if (!current_ || !rested_) return;
    const AnimState& s = *current_;
    if (!s.frames.empty()) {
        int n = int(s.frames.size());
        int f = int(std::floor(t_ * s.fps));
        // With 4 frames at 8 fps, 1.3 s gives f = 10: a loop shows frame 2, a single run stays on
        // frame 3.
        f = s.loop ? f % n : std::min(f, n - 1);
        if (auto* img = object().get<Image>()) img->sprite = s.frames[size_t(f)];
    }
    if (s.property.empty()) return;
    // A duration of zero counts as finished and avoids the division.
    float u = s.seconds > 0 ? t_ / s.seconds : 1;
    if (s.pingpong) {
        // Folds time into a there-and-back run, whatever `loop` says: with seconds = 1, 1.25 s
        // gives u = 0.75 on the way back.
        u = std::fmod(u, 2.0f);
        if (u > 1) u = 2 - u;
    } else {
        u = s.loop ? std::fmod(u, 1.0f) : std::min(u, 1.0f);
    }
    float e = u * u * (3 - 2 * u);  // smooth in and out
    auto at = [&](size_t i) {
        float a = i < s.from.size() ? s.from[i] : 0, b = i < s.to.size() ? s.to[i] : 0;
        return a + (b - a) * e;
    };
    if (s.property == "position") {
        object().setPosition(restPos_ + Vec3{at(0), at(1), 0});
    } else if (s.property == "scale") {
        // A single number scales both axes alike; a second one sets y on its own.
        float sx = at(0), sy = s.from.size() > 1 ? at(1) : sx;
        object().setScale({restScale_.x * sx, restScale_.y * sy, restScale_.z});
    } else if (s.property == "rotation") {
        object().setRotation(restRot_ + at(0));
    } else if (s.property == "alpha") {
        if (auto* img = object().get<Image>()) img->setAlpha(at(0));
    }
}

}  // namespace eng
