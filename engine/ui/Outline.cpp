/*
 * Draws a rounded frame just outside the object's image and leaves label outlines to the label
 * itself. The frame follows the size the image reports and sorts with it.
 */
#include "engine/ui/Outline.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenQuad.h"

namespace eng {

void Outline::describe(ClassBuilder<Outline>& c) {
    c.field("color", &Outline::color)
        .field("width", &Outline::width)
        .field("radius", &Outline::radius)
        .field("order", &Outline::order);
}

int Outline::sortingOrder() const {
    if (auto* img = object().get<Image>()) return img->order;
    return order;
}

void Outline::draw(Renderer& r, const View& v) {
    // Labels draw their own outline (see Label::style); images get a frame.
    auto* img = object().get<Image>();
    if (!img || color.a == 0) return;
    ScreenQuad q = screenQuad(object(), img->drawSize(), v);
    float w = width * q.unitPixels;
    // Grows by w on each side: width 3 at 2 pixels per unit makes w 6, so a 100 by 50 image gets
    // 112 by 62.
    RectF rect{q.rect.x - w, q.rect.y - w, q.rect.w + 2 * w, q.rect.h + 2 * w};
    r.strokeRoundRect(rect, radius * q.unitPixels + w, w, color);
}

}  // namespace eng
