#include "game/screens/CanvasFit.h"

#include "engine/core/Engine.h"

void CanvasFit::describe(eng::ClassBuilder<CanvasFit>& c) {
    c.field("width", &CanvasFit::width).field("height", &CanvasFit::height);
}

void CanvasFit::fit() {
    const eng::View& v = engine().view();
    eng::Vec2 s = object().size();
    if (width) s.x = v.canvasWidth();
    if (height) s.y = v.canvasHeight();
    if (s.x != object().size().x || s.y != object().size().y) object().setSize(s);
}
