/*
 * Resizes its object to the canvas, once at creation and again on each frame, so a changed canvas
 * is followed. onCreate must record designSize_ before the first fit, because fit overwrites the
 * size that the aspect is taken from. With cover set and a usable design size, width and height
 * are ignored.
 */
#include "game/screens/CanvasFit.h"

#include <algorithm>

#include "engine/runtime/Engine.h"

void CanvasFit::describe(eng::ClassBuilder<CanvasFit>& c) {
    c.field("width", &CanvasFit::width)
        .field("height", &CanvasFit::height)
        .field("cover", &CanvasFit::cover);
    c.validate([](CanvasFit& f, eng::LoadContext& ctx) {
        eng::Vec2 s = f.object().size();
        if (f.cover && (s.x <= 0 || s.y <= 0))
            ctx.error("a covering object needs a size to keep the aspect of");
    });
}

void CanvasFit::onCreate() {
    designSize_ = object().size();
    fit();
}

void CanvasFit::fit() {
    const eng::View& v = engine().view();
    eng::Vec2 s = object().size();
    if (cover && designSize_.x > 0 && designSize_.y > 0) {
        // The larger ratio wins: a 100 x 200 design on a 150 x 200 canvas gives k = 1.5 and a size
        // of 150 x 300.
        float k = std::max(v.canvasWidth() / designSize_.x, v.canvasHeight() / designSize_.y);
        s = designSize_ * k;
    } else {
        if (width) s.x = v.canvasWidth();
        if (height) s.y = v.canvasHeight();
    }
    if (s.x != object().size().x || s.y != object().size().y) object().setSize(s);
}
