/*
 * Turns an object's local rectangle into target pixels for drawing, and takes points back into
 * local space for hit tests. Both directions start from the world matrix and treat rectangles as
 * centred on the object's origin. Controls share these helpers, so touch areas and clip boxes
 * follow the same size rule.
 */
#include "engine/ui/ScreenQuad.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace eng {

ScreenQuad screenQuad(const GameObject& o, Vec2 localSize, const View& view, Vec2 localOffset) {
    Affine w = o.worldMatrix();
    // The offset goes through the whole transform, so it turns and scales with the object.
    Vec2 c = view.toScreen(o.space()).apply(w.apply(localOffset));
    Vec2 s = w.scale();
    float unit = o.space() == Space::World ? view.pixelsPerUnit() : view.canvasScale();
    ScreenQuad q;
    float wpx = std::fabs(s.x) * localSize.x * unit;
    float hpx = std::fabs(s.y) * localSize.y * unit;
    // Size without the turn, which is passed on in `angle`: 100 x 50 at scale 2 and one pixel per
    // unit gives 200 x 100.
    q.rect = {c.x - wpx * 0.5f, c.y - hpx * 0.5f, wpx, hpx};
    q.angle = w.rotationDeg();
    q.flipX = s.x < 0;
    q.flipY = s.y < 0;
    q.unitPixels = std::fabs(s.y) * unit;
    return q;
}

Vec2 objectRectSize(const GameObject& o) {
    if (o.size().x > 0 && o.size().y > 0) return o.size();
    if (auto* img = o.get<Image>()) return img->drawSize();
    if (auto* l = o.get<Label>()) return l->size;
    return {};
}

bool insideLocalRect(const GameObject& o, Vec2 point, Vec2 localSize) {
    Affine w = o.worldMatrix();
    // An object scaled to nothing covers no point (its inverse would not exist).
    if (w.a * w.d - w.b * w.c == 0) return false;
    Vec2 p = w.inverse().apply(point);
    return std::fabs(p.x) <= localSize.x * 0.5f && std::fabs(p.y) <= localSize.y * 0.5f;
}

bool uiRectContains(const GameObject& o, Vec2 canvasPoint) {
    return o.space() == Space::Ui && insideLocalRect(o, canvasPoint, objectRectSize(o));
}

bool objectRectOnScreen(const GameObject& o, const View& v, RectF& screenRect) {
    Vec2 s = objectRectSize(o);
    if (s.x <= 0 || s.y <= 0) return false;
    screenRect = screenQuad(o, s, v).rect;
    return true;
}

}  // namespace eng
