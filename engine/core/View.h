#pragma once
#include <algorithm>

#include "engine/core/Affine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {

// The two ways the screen is looked at. Both keep the whole 16:9 reference field in sight on
// every shape: the orthographic camera over the play field (17.8 x 10 units) and the interface
// canvas (1280 x 720 reference pixels, origin at the screen's centre). A wider screen shows more
// at the sides, a narrower one more above and below, and nothing is letterboxed.
struct View {
    static constexpr float kCanvasWidth = 1280, kCanvasHeight = 720;
    static constexpr float kFieldHalfHeight = 5;
    static constexpr float kFieldHalfWidth = kFieldHalfHeight * kCanvasWidth / kCanvasHeight;

    int screenW = 1280, screenH = 720;
    float halfHeight = kFieldHalfHeight;
    Vec2 camera;

    void setScreen(int w, int h) {
        screenW = std::max(1, w);
        screenH = std::max(1, h);
        halfHeight = screenH / (2 * pixelsPerUnit());
    }

    float canvasScale() const { return std::min(screenW / kCanvasWidth, screenH / kCanvasHeight); }
    // Tied to the canvas, so a field point and the canvas point over it stay together to the
    // pixel on every shape.
    float pixelsPerUnit() const { return canvasScale() * kCanvasHeight / (2 * kFieldHalfHeight); }
    // The canvas as the screen shows it: at least 1280 x 720, larger along the spare axis.
    float canvasWidth() const { return screenW / canvasScale(); }
    float canvasHeight() const { return screenH / canvasScale(); }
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
