/*
 * Measures the picture's box in world space once, at creation, and rescales the object so that the
 * box matches the width and height of the view. The size comes from the view's half height and the
 * screen's aspect ratio.
 */
#include "game/levels/common/ObjectBG.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"

namespace {
// The world-space axis-aligned box of the image's rectangle.
eng::Vec2 worldBoxSize(const eng::GameObject& o, eng::Vec2 local) {
    eng::Affine m = o.worldMatrix();
    // The limits start inverted, so the first corner replaces them all.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // Visits the four corners, because a turned picture covers a different box: 4 by 2 turned by
    // 90 degrees measures 2 by 4.
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            eng::Vec2 p = m.apply({local.x * sx, local.y * sy});
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    return {x1 - x0, y1 - y0};
}
}  // namespace

void ObjectBG::describe(eng::ClassBuilder<ObjectBG>& c) {
    c.validate([](ObjectBG& b, eng::LoadContext& ctx) {
        auto* img = b.object().get<eng::Image>();
        if (!img || !img->sprite) ctx.error("a background needs an Image with a sprite");
        if (b.object().space() != eng::Space::World)
            ctx.error("a background fills the play field, so it must live in world space");
    });
}

void ObjectBG::onCreate() {
    auto* img = object().get<eng::Image>();
    if (!img) return;
    const eng::View& v = engine().view();
    float h = 2 * v.halfHeight;
    // A half height of 5 on a 1920 by 1080 screen gives h 10 and w about 17.8.
    float w = h * float(v.screenW) / float(v.screenH);
    eng::Vec2 box = worldBoxSize(object(), img->drawSize());
    // A box without width or height would mean dividing by zero below, so the scale stays as it
    // was.
    if (box.x <= 0 || box.y <= 0) return;
    // Relative to the scale it starts with, so a scaled picture or parent still fills the field.
    eng::Vec3 s = object().scale();
    object().setScale({s.x * w / box.x, s.y * h / box.y, s.z});
}
