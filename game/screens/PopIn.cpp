/*
 * Animates the object's scale from zero to its resting size, restarting whenever the object
 * becomes active again.
 */
#include "game/screens/PopIn.h"

#include <algorithm>

#include "engine/runtime/Engine.h"

void PopIn::describe(eng::ClassBuilder<PopIn>& c) {
    c.field("delay", &PopIn::delay).field("seconds", &PopIn::seconds);
}

void PopIn::onStart() {
    // Taken before restart() shrinks the object. begun_ keeps an earlier activation from animating
    // towards the default size.
    rest_ = object().scale();
    begun_ = true;
    restart();
}

void PopIn::onActiveChanged(bool active) {
    if (active && begun_) restart();
}

void PopIn::restart() {
    t_ = 0;
    playing_ = true;
    apply();
}

void PopIn::onFrame(float dt) {
    if (!playing_) return;
    t_ += dt;
    apply();
}

void PopIn::apply() {
    // The delay holds u at 0, where s = 1 - 2.70158 + 1.70158 = 0, so the object stays invisible.
    // A duration of zero or less skips the delay too and shows full size at once.
    float u = seconds > 0 ? std::clamp((t_ - delay) / seconds, 0.0f, 1.0f) : 1.0f;
    // Back-out easing: past full size by about a tenth, then settles.
    constexpr float k = 1.70158f;
    float v = u - 1;
    float s = 1 + (k + 1) * v * v * v + k * v * v;
    if (u >= 1) {
        s = 1;
        playing_ = false;
    }
    object().setScale({rest_.x * s, rest_.y * s, rest_.z});
}
