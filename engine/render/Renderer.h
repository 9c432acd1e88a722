#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

struct TextStyle {
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };
    bool bold = true;
    float size = 32;  // pixel height on the target
    Color color{255, 255, 255, 255};
    Align align = Align::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = false;  // wrap at the box width; "\n" always breaks
    Color outline{0, 0, 0, 255};
    float outlineWidth = 0;  // pixels; 0 draws no outline
};

// Draws one frame in target pixels (origin top left). Angles are degrees counter-clockwise,
// about the centre of the destination rectangle.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void begin(Color clear) = 0;
    virtual void drawSprite(const Sprite& sprite, const RectF& dst, float angleDeg, Color tint,
                            bool flipX = false, bool flipY = false) = 0;
    // Shows only `part` (target pixels) of the sprite as drawn unturned into dst: a piece of a
    // sprite at its own scale, where drawing it into a smaller rectangle would squeeze it.
    virtual void drawSpritePart(const Sprite& sprite, const RectF& dst, const RectF& part,
                                Color tint) = 0;
    virtual void drawText(const std::string& utf8, const TextStyle& style, const RectF& box,
                          float angleDeg = 0) = 0;
    // Size in pixels that drawText would cover (wrapping at wrapWidth when style.wrap).
    virtual Vec2 measureText(const std::string& utf8, const TextStyle& style, float wrapWidth) = 0;
    virtual void fillRect(const RectF& rect, Color color) = 0;
    // A rounded frame drawn around rect, used by the outline effect on images.
    virtual void strokeRoundRect(const RectF& rect, float radius, float thickness, Color color) = 0;
    // Clip later draws to rect; nullptr clears the clip.
    virtual void setClip(const RectF* rect) = 0;
    virtual void end() = 0;
    virtual bool savePng(const std::string& path) = 0;
    // Another screen is shown: what the next frame does not draw is the old screen's, and goes
    // once that frame is out.
    virtual void screenChanged() {}
    // A folder where rasterised sprites may be kept between runs; empty keeps none.
    virtual void setRasterCacheDir(const std::string& dir) { (void)dir; }
    // A read-only folder of rasters made ahead and shipped with the game (the loader's, so that
    // a first start makes none), read before any raster is made or looked for in the cache.
    virtual void setShippedRasterDir(const std::string& dir) { (void)dir; }
};

}  // namespace eng
