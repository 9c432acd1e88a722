#include "engine/ui/Image.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScreenQuad.h"

namespace eng {

void Image::describe(ClassBuilder<Image>& c) {
    c.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("order", &Image::order)
        .field("size", &Image::size)
        .field("raycast", &Image::raycast)
        .field("fill", &Image::fill);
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

void Image::draw(Renderer& r, const View& v) {
    if (!sprite || color.a == 0 || fill <= 0) return;
    Vec2 s = drawSize();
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
