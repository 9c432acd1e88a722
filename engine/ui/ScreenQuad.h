#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/View.h"

namespace eng {

// Sprites drawn in the play field take 100 of their pixels per world unit unless sized.
constexpr float kSpritePixelsPerUnit = 100.0f;

// Where a rectangle of an object's local space lands on the target.
struct ScreenQuad {
    RectF rect;  // unrotated, centred where the rectangle's centre lands
    float angle = 0;
    bool flipX = false, flipY = false;
    float unitPixels = 1;  // target pixels per local unit, for text sizes
};

ScreenQuad screenQuad(const GameObject& o, Vec2 localSize, const View& view, Vec2 localOffset = {});

// The object's rectangle: its own size, else that of its image or label.
Vec2 objectRectSize(const GameObject& o);

// Whether a point of the object's space (canvas or world) falls inside a local rectangle.
bool insideLocalRect(const GameObject& o, Vec2 point, Vec2 localSize);

// For interface panels that take touches and clip their children to their own rectangle.
bool uiRectContains(const GameObject& o, Vec2 canvasPoint);
bool objectRectOnScreen(const GameObject& o, const View& v, RectF& screenRect);

}  // namespace eng
