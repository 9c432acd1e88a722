#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/ScreenQuad.h"

namespace eng {
namespace {

// The width the filled part covers in a rectangle of width w whose ends are `ends` wide.
float filledWidth(float fill, float w, float ends) {
    if (!(fill > 0)) return 0;
    ends = std::min(ends, w * 0.5f);
    return 2 * ends + std::min(fill, 1.0f) * (w - 2 * ends);
}

}  // namespace

void Image::describe(ClassBuilder<Image>& c) {
    c.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("order", &Image::order)
        .field("size", &Image::size)
        .field("raycast", &Image::raycast)
        .field("fill", &Image::fill)
        .field("fillEnds", &Image::fillEnds);
}

bool Image::setSprite(const std::string& path) {
    const Sprite* s = engine().resources().sprite(path);
    if (!s) return false;
    sprite = s;
    return true;
}

Vec2 Image::drawSize() const {
    if (size.x > 0 && size.y > 0) return size;
    Vec2 own = object().size();
    if (own.x > 0 && own.y > 0) return own;
    if (!sprite) return {};
    float k = object().space() == Space::World ? 1.0f / kSpritePixelsPerUnit : 1.0f;
    return {sprite->width * k, sprite->height * k};
}

// The left part up to the right end's seam, then the right end taken from the whole sprite
// moved left so that its end lands where the fill stops.
void Image::drawFilledWithEnds(Renderer& r, const RectF& whole, float ends) const {
    float shown = filledWidth(fill, whole.w, ends);
    float seam = whole.x + shown - ends;
    r.drawSpritePart(*sprite, whole, {whole.x, whole.y, seam - whole.x, whole.h}, color);
    RectF moved{whole.x + shown - whole.w, whole.y, whole.w, whole.h};
    r.drawSpritePart(*sprite, moved, {seam, whole.y, ends, whole.h}, color);
}

void Image::draw(Renderer& r, const View& v) {
    if (!sprite || color.a == 0 || fill <= 0) return;
    Vec2 s = drawSize();
    if (fill < 1 && fillEnds > 0 && sprite->width > 0) {
        ScreenQuad q = screenQuad(object(), s, v);
        if (q.angle == 0 && !q.flipX && !q.flipY) {
            drawFilledWithEnds(r, q.rect, fillEnds * q.rect.w / float(sprite->width));
            return;
        }
    }
    Vec2 offset{};
    if (fill < 1) {
        offset.x = -s.x * (1 - fill) * 0.5f;
        s.x *= fill;
    }
    ScreenQuad q = screenQuad(object(), s, v, offset);
    r.drawSprite(*sprite, q.rect, q.angle, color, q.flipX, q.flipY);
}

bool Image::hitTest(Vec2 canvasPoint) const {
    return raycast && object().space() == Space::Ui &&
           insideLocalRect(object(), canvasPoint, drawSize());
}

}  // namespace eng
