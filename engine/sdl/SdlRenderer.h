#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Renderer;

namespace eng {

struct CachedTexture;
class FontCache;
class RoundRectMesh;
class SpriteTextureCache;
class TextTextureCache;
class TurnedRasterCache;

// Where a desktop finds DejaVu; a build that ships the fonts passes its own folder instead.
inline constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu";

struct SdlRendererLimits {
    size_t spriteBytes = size_t(128) << 20;
    size_t spriteDiskBytes = size_t(5) << 19;  // rasters kept between runs
    // Smaller rasters are made about as fast as they are read back, so they are not kept.
    int spriteDiskMinPixels = 96 * 96;
    size_t spriteDiskWaitingBytes = size_t(2) << 20;  // made rasters waiting to be written
    int exactSpriteSizes = 4;              // sizes per sprite rasterised exactly before bucketing
    size_t turnedBytes = size_t(4) << 20;  // small turns kept rasterised, software only, at 720p
    int turnsMadePerFrame = 4;
    bool opaqueBands = true;  // software only: opaque parts of blended sprites copied plainly
    // Textures of screens no longer shown, each cache's, at 1280x720 and in proportion on a
    // larger target: the small ones most recently drawn, so that a screen shown again (the map
    // between levels) finds what costs most to make for its size. Larger ones are read back
    // from their files when needed again.
    size_t offScreenBytes = size_t(2) << 20;
    size_t offScreenLargest = size_t(256) << 10;
    // And only those drawn on `offScreenShownOn` of the last `offScreenRecentScreens` screens
    // shown: those of a screen the player keeps coming back to (the map between levels, the
    // header every level shares), not those of a level left for the map. The window spans
    // eight returns to the map, so that the turns and sizes of a slow sway or pulse, each drawn
    // on some returns only, stay too: made again, they would be turned the slow way meanwhile.
    int offScreenShownOn = 2;
    int offScreenRecentScreens = 16;
    size_t textBytes = size_t(32) << 20;
    size_t textTextures = 512;
    size_t fonts = 24;
    // Fonts (a face at a size) open beyond those the screen on show has used: each holds its
    // face's tables and its glyphs, and reopening one costs a fraction of a text's drawing.
    size_t offScreenFonts = 4;
};

// The engine's Renderer over an SDL_Renderer: a window's, or a software one drawing into a
// surface. TextStyle::size is the font size in target pixels (the em, not the line height).
class SdlRenderer : public Renderer {
public:
    // Does not take ownership of `renderer`, which must outlive this. `fontDir` holds
    // DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    SdlRenderer(SDL_Renderer* renderer, std::string fontDir, SdlRendererLimits limits = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int width() const override;
    int height() const override;
    void begin(Color clear) override;
    void drawSprite(const Sprite& sprite, const RectF& dst, float angleDeg, Color tint,
                    bool flipX = false, bool flipY = false) override;
    void drawSpritePart(const Sprite& sprite, const RectF& dst, const RectF& part,
                        Color tint) override;
    void drawText(const std::string& utf8, const TextStyle& style, const RectF& box,
                  float angleDeg = 0) override;
    Vec2 measureText(const std::string& utf8, const TextStyle& style, float wrapWidth) override;
    void fillRect(const RectF& rect, Color color) override;
    void strokeRoundRect(const RectF& rect, float radius, float thickness, Color color) override;
    void setClip(const RectF* rect) override;
    void end() override;
    void screenChanged() override;
    bool savePng(const std::string& path) override;

    // What has been drawn so far this frame; transparent black outside the target.
    Color readPixel(int x, int y);
    // Drops a sprite's textures, for a sprite about to be freed while the renderer lives on.
    void forgetSprite(const Sprite& sprite);
    void setRasterCacheDir(const std::string& dir) override;
    void setShippedRasterDir(const std::string& dir) override;

    // Counters, for tests and benchmarks.
    int spriteRasterisations() const;
    size_t spriteTextureBytes() const;
    size_t spriteTextureCount() const;
    size_t spriteDiskBytes() const;
    size_t turnedTextureCount() const;
    size_t turnedTextureBytes() const;
    int turnsMade() const;
    int textRenders() const;
    size_t textTextureCount() const;
    size_t openFonts() const;

private:
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    void clearIfPending();
    // Textures not drawn since `frame` go, but for `keepBytes` of the small ones.
    void dropTexturesUsedBefore(uint64_t frame, size_t keepBytes, int shownOn);
    void copyVisible(const CachedTexture& cached, const PixelRect& dst);
    void copyAroundOpaqueBands(const CachedTexture& cached, const PixelRect& dst);
    static PixelRect pixelsOf(const RectF& r);
    // Whether anything of a dst rectangle, turned any way about its centre, can be seen.
    bool mayShow(const RectF& dst) const;
    // An empty clip: SDL versions differ on whether that clips everything or nothing.
    bool clippedAway() const { return clipOn_ && (clip_.w <= 0 || clip_.h <= 0); }

    SDL_Renderer* renderer_;
    std::unique_ptr<SpriteTextureCache> sprites_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<TextTextureCache> texts_;
    std::unique_ptr<RoundRectMesh> mesh_;
    std::unique_ptr<TurnedRasterCache> turned_;  // null where the renderer turns for free
    size_t diskBytes_;
    int diskMinPixels_;
    size_t diskWaitingBytes_;
    size_t offScreenBytes_, offScreenLargest_;
    int offScreenShownOn_, offScreenRecentScreens_;
    size_t offScreenFonts_;
    uint64_t screenFrom_ = 0;  // the first frame of the screen on show
    uint64_t frame_ = 1;
    bool screenChanged_ = false;
    int outputW_ = 0, outputH_ = 0;
    bool clipOn_ = false;
    PixelRect clip_;
    Color clear_;
    bool clearPending_ = false;  // begin() asked for a clear not yet made
};

}  // namespace eng
