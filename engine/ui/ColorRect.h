#pragma once
#include "engine/core/ClassRegistry.h"

namespace eng {

// A plain filled rectangle over the object's rectangle: backdrops, dimmers, bars.
class ColorRect : public Behaviour {
public:
    Color color{0, 0, 0, 160};
    Vec2 size;  // 0: the object's size; on an interface root without size, the whole canvas
    int order = 0;
    bool raycast = false;

    static void describe(ClassBuilder<ColorRect>& c);

    Vec2 rectSize(const View& v) const;
    bool isVisual() const override { return true; }
    int sortingOrder() const override { return order; }
    void draw(Renderer& r, const View& v) override;
    bool hitTest(Vec2 canvasPoint) const override;
};

}  // namespace eng
