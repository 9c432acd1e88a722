#pragma once
#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/render/Sprite.h"

namespace eng {

// A sprite drawn over the object's rectangle, tinted; alpha is the colour's alpha.
class Image : public Behaviour {
public:
    const Sprite* sprite = nullptr;
    Color color{255, 255, 255, 255};
    int order = 0;
    Vec2 size;             // 0: the object's size, else the sprite's natural size
    bool raycast = false;  // interface images that block touches beneath them
    // Part of the width shown, from the left (bars that fill up).
    float fill = 1;
    // Sprite pixels at each side that keep their shape while the image fills: a bar with
    // round ends stays round at any fill, starting as its two ends put together. 0 squeezes
    // the whole sprite. Unturned, unflipped images only; others squeeze.
    float fillEnds = 0;

    static void describe(ClassBuilder<Image>& c);

    // Swaps the sprite by path; false (and the old sprite kept) when it does not exist.
    bool setSprite(const std::string& path);
    void setSprite(const Sprite* s) { sprite = s; }
    void setAlpha(float a) { color.a = uint8_t(a <= 0 ? 0 : a >= 1 ? 255 : a * 255 + 0.5f); }
    Vec2 drawSize() const;

    bool isVisual() const override { return true; }
    int sortingOrder() const override { return order; }
    void draw(Renderer& r, const View& v) override;
    bool hitTest(Vec2 canvasPoint) const override;

private:
    void drawFilledWithEnds(Renderer& r, const RectF& whole, float ends) const;
};

}  // namespace eng
