/*
 * Draws a solid rectangle and can also catch touches over it. Drawing and touch tests both take
 * their size from rectSize().
 */
#include "engine/ui/ColorRect.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/ScreenQuad.h"

namespace eng {

void ColorRect::describe(ClassBuilder<ColorRect>& c) {
    c.field("color", &ColorRect::color)
        .field("size", &ColorRect::size)
        .field("order", &ColorRect::order)
        .field("raycast", &ColorRect::raycast);
}

Vec2 ColorRect::rectSize(const View& v) const {
    // Both sides must be positive for a size to count: {300, 0} falls through to the object's
    // size, then to the canvas.
    if (size.x > 0 && size.y > 0) return size;
    if (object().size().x > 0 && object().size().y > 0) return object().size();
    return {v.canvasWidth(), v.canvasHeight()};
}

void ColorRect::draw(Renderer& r, const View& v) {
    if (color.a == 0) return;
    r.fillRect(screenQuad(object(), rectSize(v), v).rect, color);
}

bool ColorRect::hitTest(Vec2 canvasPoint) const {
    return raycast && object().space() == Space::Ui &&
           insideLocalRect(object(), canvasPoint, rectSize(engine().view()));
}

}  // namespace eng
