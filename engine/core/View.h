#pragma once
#include "engine/core/Affine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {

// The two ways the screen is looked at: an orthographic camera of half-height 5 over the play
// field (its width follows the aspect), and the 1280x720 interface canvas scaled to the height
// and as wide as the screen allows, so nothing is letterboxed.
struct View {
    static constexpr float kCanvasHeight = 720;
    int screenW = 1280, screenH = 720;
    float halfHeight = 5;
    Vec2 camera;

    float pixelsPerUnit() const { return screenH / (2 * halfHeight); }
    float canvasScale() const { return screenH / kCanvasHeight; }
    float canvasWidth() const { return screenW / canvasScale(); }
    float worldHalfWidth() const { return halfHeight * screenW / float(screenH); }

    // From world units or canvas units to target pixels (y flipped).
    Affine toScreen(Space space) const {
        float s = space == Space::World ? pixelsPerUnit() : canvasScale();
        Vec2 origin = space == Space::World ? camera : Vec2{};
        return {s, 0, 0, -s, screenW * 0.5f - origin.x * s, screenH * 0.5f + origin.y * s};
    }
    Vec2 toScreen(Space space, Vec2 p) const { return toScreen(space).apply(p); }
    Vec2 fromScreen(Space space, Vec2 p) const { return toScreen(space).inverse().apply(p); }
};

}  // namespace eng
