/*
 * Swings an object sideways and tints its images red, both fading out over kSeconds. restart
 * records the resting position and colours, show lays the offset and tint over them each frame,
 * and settle takes both off again. What show last wrote is remembered, so a value that differs
 * from it counts as the puzzle's own change and is kept.
 */
#include "game/levels/common/ResetShake.h"

#include <cmath>

#include "engine/runtime/Engine.h"

namespace {
constexpr float kWorldAmplitude = 0.12f;  // world units
constexpr float kUiAmplitude = 10;        // reference pixels
constexpr float kSwings = 4;
constexpr float kPeakRedness = 0.6f;

bool same(eng::Vec3 a, eng::Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

uint8_t toward(uint8_t from, float to, float k) {
    return uint8_t(std::lround(from + (to - from) * k));
}
}  // namespace

void ResetShake::restart(bool flash) {
    // Without this a restart in mid-swing would record the shifted position and the red tint as
    // the resting state.
    if (playing_) settle();
    if (!object().activeInHierarchy()) return;
    playing_ = true;
    elapsed_ = 0;
    base_ = object().position();
    tinted_.clear();
    if (flash) collectImages(object());
    show(0);
}

void ResetShake::collectImages(eng::GameObject& o) {
    for (eng::Image* img : o.getAll<eng::Image>()) tinted_.push_back({img, img->color, img->color});
    for (eng::GameObject* child : o.children()) collectImages(*child);
}

void ResetShake::show(float t) {
    float fade = 1 - t / kSeconds;
    float amplitude = object().space() == eng::Space::World ? kWorldAmplitude : kUiAmplitude;
    // Four full swings: at a sixteenth of kSeconds the sine is 1 and fade 0.9375, so a world
    // object stands 0.1125 to the right.
    float dx = amplitude * fade * std::sin(2 * eng::kPi * kSwings * t / kSeconds);
    // A move the puzzle made meanwhile becomes the place the shake settles at.
    if (!same(object().position(), shown_)) base_ = object().position();
    shown_ = base_ + eng::Vec3{dx, 0, 0};
    object().setPosition(shown_);

    // Squared, so the red goes faster than the swing: 0.6 at the start, 0.15 halfway. White starts
    // as (255, 126, 126).
    float k = kPeakRedness * fade * fade;
    for (Tinted& tint : tinted_) {
        eng::Image* img = tint.image.get();
        if (!img) continue;
        if (img->color != tint.shown) tint.base = img->color;
        tint.shown = {toward(tint.base.r, 255, k), toward(tint.base.g, 40, k),
                      toward(tint.base.b, 40, k), tint.base.a};
        img->color = tint.shown;
    }
}

void ResetShake::settle() {
    if (!playing_) return;
    playing_ = false;
    // Put back only if nothing has moved it since the last show; the colours below follow the same
    // rule.
    if (same(object().position(), shown_)) object().setPosition(base_);
    for (Tinted& t : tinted_)
        if (eng::Image* img = t.image.get(); img && img->color == t.shown) img->color = t.base;
    tinted_.clear();
}

void ResetShake::onFrame(float) {
    if (!playing_) return;
    // Real time, so the reaction also plays under a paused clock.
    elapsed_ += engine().time().unscaledDelta;
    if (elapsed_ < kSeconds) {
        show(elapsed_);
        return;
    }
    settle();
    remove();
}

void ResetShake::onActiveChanged(bool active) {
    if (!active) settle();
}
