#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/RoundRectMesh.h"
#include "engine/sdl/SpriteTextureCache.h"
#include "engine/sdl/TextTextureCache.h"
#include "engine/sdl/TurnedRasterCache.h"

namespace eng {
namespace {

// How much of the free space in the box goes before the text.
float lead(TextStyle::Align a) {
    return a == TextStyle::Align::Left ? 0.0f : a == TextStyle::Align::Center ? 0.5f : 1.0f;
}
float lead(TextStyle::VAlign a) {
    return a == TextStyle::VAlign::Top ? 0.0f : a == TextStyle::VAlign::Middle ? 0.5f : 1.0f;
}

// Rasters are made in the target's own format where it has alpha, so copies convert nothing.
Uint32 rasterFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0 &&
        SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[0]))
        return info.texture_formats[0];
    return SDL_PIXELFORMAT_ARGB8888;
}

void tintTexture(SDL_Texture* texture, Color tint, SDL_BlendMode blend) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, blend);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontDir, SdlRendererLimits limits)
    : renderer_(renderer),
      sprites_(std::make_unique<SpriteTextureCache>(renderer, rasterFormat(renderer),
                                                    limits.spriteBytes, limits.exactSpriteSizes)),
      fonts_(std::make_unique<FontCache>(std::move(fontDir), limits.fonts)),
      texts_(std::make_unique<TextTextureCache>(renderer, *fonts_, limits.textBytes,
                                                limits.textTextures)),
      mesh_(std::make_unique<RoundRectMesh>()),
      diskBytes_(limits.spriteDiskBytes),
      diskMinPixels_(limits.spriteDiskMinPixels),
      diskWaitingBytes_(limits.spriteDiskWaitingBytes),
      offScreenBytes_(limits.offScreenBytes),
      offScreenLargest_(limits.offScreenLargest),
      offScreenShownOn_(limits.offScreenShownOn),
      offScreenRecentScreens_(limits.offScreenRecentScreens),
      offScreenFonts_(limits.offScreenFonts) {
    // A graphics card turns a texture at no cost worth keeping rasters for.
    SDL_RendererInfo info{};
    bool software =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (software && (info.flags & SDL_RENDERER_TARGETTEXTURE))
        turned_ = std::make_unique<TurnedRasterCache>(renderer_, rasterFormat(renderer_),
                                                      limits.turnedBytes, limits.turnsMadePerFrame);
    // Blending costs a software renderer several times a copy; a graphics card neither.
    sprites_->drawnInSoftware(software, limits.opaqueBands);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    sprites_->setTargetSize(outputW_, outputH_);
    if (turned_) turned_->setTargetSize(outputW_, outputH_);
}

// Texts and sprites go before the fonts and the renderer they were made with.
SdlRenderer::~SdlRenderer() {
    turned_.reset();
    texts_.reset();
    sprites_.reset();
}

void SdlRenderer::setRasterCacheDir(const std::string& dir) {
    sprites_->setDiskCache(dir, diskBytes_, diskMinPixels_, diskWaitingBytes_);
}

void SdlRenderer::setShippedRasterDir(const std::string& dir) {
    sprites_->setShippedRasters(dir);
}

void SdlRenderer::forgetSprite(const Sprite& sprite) {
    sprites_->forget(sprite);
    if (turned_) turned_->forget(&sprite);
}
size_t SdlRenderer::turnedTextureCount() const {
    return turned_ ? turned_->count() : 0;
}
size_t SdlRenderer::turnedTextureBytes() const {
    return turned_ ? turned_->bytes() : 0;
}
int SdlRenderer::turnsMade() const {
    return turned_ ? turned_->made() : 0;
}
int SdlRenderer::spriteRasterisations() const {
    return sprites_->rasterisations();
}
size_t SdlRenderer::spriteTextureBytes() const {
    return sprites_->bytes();
}
size_t SdlRenderer::spriteTextureCount() const {
    return sprites_->count();
}
size_t SdlRenderer::spriteDiskBytes() const {
    return sprites_->diskBytes();
}
int SdlRenderer::textRenders() const {
    return texts_->renders();
}
size_t SdlRenderer::textTextureCount() const {
    return texts_->count();
}
size_t SdlRenderer::openFonts() const {
    return fonts_->count();
}

int SdlRenderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::begin(Color clear) {
    ++frame_;
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    sprites_->setTargetSize(outputW_, outputH_);
    if (turned_) turned_->setTargetSize(outputW_, outputH_);
    setClip(nullptr);
    // The large textures of the screen left go before the new one's are made, so the two
    // screens' backgrounds are never held at once.
    if (screenChanged_) dropTexturesUsedBefore(frame_, SIZE_MAX, 0);
    sprites_->reclaim();
    clear_ = clear;
    clearPending_ = true;
}

// Texts measured as the new screen's objects start count as drawn on it, and apart from what
// the old screen drew last.
void SdlRenderer::screenChanged() {
    screenChanged_ = true;
    screenFrom_ = ++frame_;
    sprites_->newScreen();
    texts_->newScreen();
    if (turned_) turned_->newScreen();
}

// Most screens open with a background that covers the whole target: clearing first would
// write every pixel once more for nothing, a good part of a software frame.
void SdlRenderer::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
}

bool SdlRenderer::mayShow(const RectF& dst) const {
    float reach = 0.5f * std::sqrt(dst.w * dst.w + dst.h * dst.h);
    float cx = dst.x + 0.5f * dst.w, cy = dst.y + 0.5f * dst.h;
    PixelRect view = clipOn_ ? clip_ : PixelRect{0, 0, outputW_, outputH_};
    if (clippedAway()) return false;
    return cx + reach >= float(view.x) && cx - reach <= float(view.x + view.w) &&
           cy + reach >= float(view.y) && cy - reach <= float(view.y + view.h);
}

void SdlRenderer::drawSprite(const Sprite& sprite, const RectF& dst, float angleDeg, Color tint,
                             bool flipX, bool flipY) {
    if (tint.a == 0 || !(dst.w > 0) || !(dst.h > 0) || !mayShow(dst)) return;
    PixelRect px = pixelsOf(dst);
    const CachedTexture* cached = sprites_->texture(sprite, px.w, px.h, frame_);
    if (!cached) return;
    SDL_Texture* texture = cached->texture;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    int step = turned_ ? TurnedRasterCache::stepOf(angleDeg) : TurnedRasterCache::kNotNear;
    if ((angleDeg == 0 || step == 0) && flip == 0) {
        bool blend = !cached->opaque || tint.a != 255;
        if (clearPending_ && !blend && !clipOn_ && px.x <= 0 && px.y <= 0 &&
            px.x + px.w >= outputW_ && px.y + px.h >= outputH_)
            clearPending_ = false;
        clearIfPending();
        tintTexture(texture, tint, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (blend && tint.a == 255 && cached->opaqueBands.count > 0 && cached->w == px.w &&
            cached->h == px.h)
            copyAroundOpaqueBands(*cached, px);
        else
            copyVisible(*cached, px);
        return;
    }
    if (turned_) {
        TurnedRasterCache::Turned turned =
            turned_->get(&sprite, *cached, px.w, px.h, angleDeg, flip, frame_);
        clearIfPending();
        if (turned.texture) {
            tintTexture(turned.texture->texture, tint, SDL_BLENDMODE_BLEND);
            SDL_Rect to{px.x - turned.padX, px.y - turned.padY, turned.texture->w,
                        turned.texture->h};
            SDL_RenderCopy(renderer_, turned.texture->texture, nullptr, &to);
            return;
        }
    }
    clearIfPending();
    // A turned copy has empty corners, which only blending keeps off what lies below. A wobble
    // that could not be kept is sampled nearest: it shows steps, but costs what a frame can
    // afford in software.
    tintTexture(texture, tint, SDL_BLENDMODE_BLEND);
    bool nearest = TurnedRasterCache::nearUpright(step);
    SDL_SetTextureScaleMode(texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_Rect to{px.x, px.y, px.w, px.h};
    SDL_RenderCopyEx(renderer_, texture, nullptr, &to, -angleDeg, nullptr, SDL_RendererFlip(flip));
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

// Edges on whole pixels: the raster is exactly the size it covers, and sprites that touch
// still touch.
SdlRenderer::PixelRect SdlRenderer::pixelsOf(const RectF& r) {
    int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    return {x0, y0, std::max(1, int(std::lround(r.x + r.w)) - x0),
            std::max(1, int(std::lround(r.y + r.h)) - y0)};
}

void SdlRenderer::drawSpritePart(const Sprite& sprite, const RectF& dst, const RectF& part,
                                 Color tint) {
    if (tint.a == 0 || !(dst.w > 0) || !(dst.h > 0) || !(part.w > 0) || !(part.h > 0)) return;
    PixelRect px = pixelsOf(dst);
    // Rounded like dst's edges, so two parts that meet at one edge leave no gap between them.
    int x0 = std::max(px.x, int(std::lround(part.x)));
    int y0 = std::max(px.y, int(std::lround(part.y)));
    int x1 = std::min(px.x + px.w, int(std::lround(part.x + part.w)));
    int y1 = std::min(px.y + px.h, int(std::lround(part.y + part.h)));
    if (x1 <= x0 || y1 <= y0 ||
        !mayShow(RectF{float(x0), float(y0), float(x1 - x0), float(y1 - y0)}))
        return;
    const CachedTexture* cached = sprites_->texture(sprite, px.w, px.h, frame_);
    if (!cached) return;
    clearIfPending();
    SDL_Texture* texture = cached->texture;
    bool blend = !cached->opaque || tint.a != 255;
    tintTexture(texture, tint, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // A raster of another size (a size bucket) maps onto dst in proportion.
    float sx = float(cached->w) / float(px.w), sy = float(cached->h) / float(px.h);
    int u0 = int(std::lround(float(x0 - px.x) * sx)), v0 = int(std::lround(float(y0 - px.y) * sy));
    int u1 = int(std::lround(float(x1 - px.x) * sx)), v1 = int(std::lround(float(y1 - px.y) * sy));
    SDL_Rect src{u0, v0, std::max(1, u1 - u0), std::max(1, v1 - v0)};
    SDL_Rect to{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderCopy(renderer_, texture, &src, &to);
}

// A raster of the drawn size is a plain clipped copy. One of another size (a sprite between
// size buckets, one past the texture cap) is scaled, and SDL's software renderer scales the
// whole destination before clipping it, which for a sprite many times the screen's size takes
// seconds. Copying only the texels that can show, mapped exactly onto their part of the
// destination, gives the same picture. One texel more on each side keeps linear filtering at
// the view's edge as it would be.
void SdlRenderer::copyVisible(const CachedTexture& cached, const PixelRect& dst) {
    PixelRect view = clipOn_ ? clip_ : PixelRect{0, 0, outputW_, outputH_};
    SDL_Rect whole{dst.x, dst.y, dst.w, dst.h};
    if ((cached.w == dst.w && cached.h == dst.h) ||
        (dst.x >= view.x && dst.y >= view.y && dst.x + dst.w <= view.x + view.w &&
         dst.y + dst.h <= view.y + view.h)) {
        SDL_RenderCopy(renderer_, cached.texture, nullptr, &whole);
        return;
    }
    float sx = float(dst.w) / float(cached.w), sy = float(dst.h) / float(cached.h);
    auto texels = [](float from, float to, float start, float scale, int size) {
        int first = int(std::floor((from - start) / scale)) - 1;
        int last = int(std::ceil((to - start) / scale)) + 1;
        return std::pair{std::max(0, first), std::min(size, last)};
    };
    auto [x0, x1] = texels(float(view.x), float(view.x + view.w), float(dst.x), sx, cached.w);
    auto [y0, y1] = texels(float(view.y), float(view.y + view.h), float(dst.y), sy, cached.h);
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    SDL_FRect to{float(dst.x) + float(x0) * sx, float(dst.y) + float(y0) * sy, float(x1 - x0) * sx,
                 float(y1 - y0) * sy};
    SDL_RenderCopyF(renderer_, cached.texture, &src, &to);
}

// The same pixels as one blended copy: blending an opaque texel only copies it, and a copy
// costs a fraction of a blend.
void SdlRenderer::copyAroundOpaqueBands(const CachedTexture& cached, const PixelRect& dst) {
    auto piece = [&](int x, int y, int w, int h, SDL_BlendMode mode) {
        if (w <= 0 || h <= 0 ||
            !mayShow(RectF{float(dst.x + x), float(dst.y + y), float(w), float(h)}))
            return;
        SDL_SetTextureBlendMode(cached.texture, mode);
        SDL_Rect from{x, y, w, h}, to{dst.x + x, dst.y + y, w, h};
        SDL_RenderCopy(renderer_, cached.texture, &from, &to);
    };
    int below = 0;  // the first row not drawn yet
    const OpaqueBands& o = cached.opaqueBands;
    for (int i = 0; i < o.count; ++i) {
        const SDL_Rect& b = o.bands[size_t(i)];
        piece(0, below, cached.w, b.y - below, SDL_BLENDMODE_BLEND);
        piece(0, b.y, b.x, b.h, SDL_BLENDMODE_BLEND);
        piece(b.x + b.w, b.y, cached.w - b.x - b.w, b.h, SDL_BLENDMODE_BLEND);
        piece(b.x, b.y, b.w, b.h, SDL_BLENDMODE_NONE);
        below = b.y + b.h;
    }
    piece(0, below, cached.w, cached.h - below, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawText(const std::string& utf8, const TextStyle& style, const RectF& box,
                           float angleDeg) {
    if (utf8.empty() || style.color.a == 0 || clippedAway()) return;
    // Where turns are kept, one too small to keep is drawn upright, as a sprite's is.
    if (turned_ && TurnedRasterCache::stepOf(angleDeg) == 0) angleDeg = 0;
    TextLook look = TextLook::of(style, box.w);
    const CachedTexture* text = texts_->get(utf8, look, frame_);
    if (!text || !text->texture) return;
    float w = float(text->w), h = float(text->h);
    float x = box.x + lead(style.align) * (box.w - w);
    float y = box.y + lead(style.valign) * (box.h - h);
    // Unturned text sits on whole pixels, where its glyphs were rasterised to look sharp.
    if (angleDeg == 0) {
        x = std::round(x);
        y = std::round(y);
    }
    if (angleDeg == 0 && !mayShow(RectF{x, y, w, h})) return;
    clearIfPending();
    Color tint = look.outline > 0 ? Color{255, 255, 255, style.color.a} : style.color;
    SDL_SetTextureColorMod(text->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(text->texture, tint.a);
    // SDL's software renderer sends every RenderCopyEx through its turning path, a temporary
    // surface and all, even when nothing turns.
    if (angleDeg == 0) {
        SDL_Rect at{int(x), int(y), text->w, text->h};
        SDL_RenderCopy(renderer_, text->texture, nullptr, &at);
        return;
    }
    // Turned about the box's centre, which the text's own centre turns around.
    SDL_FPoint pivot{box.x + 0.5f * box.w, box.y + 0.5f * box.h};
    if (turned_) {
        TurnedRasterCache::Turned turned =
            turned_->get(text, *text, text->w, text->h, angleDeg, 0, frame_);
        if (turned.texture) {
            double a = -double(angleDeg) * 3.14159265358979323846 / 180.0;
            double dx = x + 0.5 * w - pivot.x, dy = y + 0.5 * h - pivot.y;
            double cx = pivot.x + dx * std::cos(a) - dy * std::sin(a);
            double cy = pivot.y + dx * std::sin(a) + dy * std::cos(a);
            SDL_Rect to{int(std::lround(cx - 0.5 * w)) - turned.padX,
                        int(std::lround(cy - 0.5 * h)) - turned.padY, turned.texture->w,
                        turned.texture->h};
            if (!mayShow(RectF{float(to.x), float(to.y), float(to.w), float(to.h)})) return;
            tintTexture(turned.texture->texture, tint, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderer_, turned.texture->texture, nullptr, &to);
            return;
        }
    }
    SDL_FRect to{x, y, w, h};
    SDL_FPoint around{pivot.x - x, pivot.y - y};
    SDL_RenderCopyExF(renderer_, text->texture, nullptr, &to, -angleDeg, &around, SDL_FLIP_NONE);
}

Vec2 SdlRenderer::measureText(const std::string& utf8, const TextStyle& style, float wrapWidth) {
    const CachedTexture* text = texts_->get(utf8, TextLook::of(style, wrapWidth), frame_);
    if (!text || !text->texture) return {};
    return {float(text->w), float(text->h)};
}

void SdlRenderer::fillRect(const RectF& rect, Color color) {
    if (color.a == 0 || !(rect.w > 0) || !(rect.h > 0) || clippedAway()) return;
    clearIfPending();
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::strokeRoundRect(const RectF& rect, float radius, float thickness, Color color) {
    if (color.a == 0 || !(thickness > 0) || !(rect.w > 0) || !(rect.h > 0) || !mayShow(rect))
        return;
    clearIfPending();
    mesh_->build(rect, radius, thickness, color);
    const auto& v = mesh_->vertices();
    const auto& i = mesh_->indices();
    SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), i.data(), int(i.size()));
}

void SdlRenderer::setClip(const RectF* rect) {
    clipOn_ = rect != nullptr;
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Edges round to the nearest pixel boundary, as filled shapes do.
    int x0 = int(std::lround(rect->x)), y0 = int(std::lround(rect->y));
    int x1 = int(std::lround(rect->x + rect->w)), y1 = int(std::lround(rect->y + rect->h));
    clip_ = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_Rect clip{clip_.x, clip_.y, clip_.w, clip_.h};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::end() {
    clearIfPending();
    SDL_RenderPresent(renderer_);
    // The old screen's small textures go only now, so those the new one shares with it are
    // kept, and the most recently drawn of those the player keeps coming back to stay within
    // the bound.
    if (screenChanged_) {
        dropTexturesUsedBefore(frame_, offScreenBytes_, offScreenShownOn_);
        fonts_->closeUnusedSince(screenFrom_, offScreenFonts_);
        screenChanged_ = false;
    }
}

void SdlRenderer::dropTexturesUsedBefore(uint64_t frame, size_t keepBytes, int shownOn) {
    double scale = std::max(1.0, double(outputW_) * double(outputH_) / (1280.0 * 720.0));
    auto scaled = [&](size_t bytes) {
        return bytes == SIZE_MAX ? bytes : size_t(double(bytes) * scale);
    };
    size_t largest = scaled(offScreenLargest_);
    int recent = offScreenRecentScreens_;
    sprites_->dropUsedBefore(frame, scaled(keepBytes), largest, shownOn, recent);
    texts_->dropUsedBefore(frame, scaled(keepBytes), largest, shownOn, recent);
    if (turned_) turned_->dropUsedBefore(frame, scaled(keepBytes), largest, shownOn, recent);
}

bool SdlRenderer::savePng(const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    clearIfPending();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) log("Could not save " + path + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

Color SdlRenderer::readPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return Color{0, 0, 0, 0};
    clearIfPending();
    Uint8 rgba[4] = {0, 0, 0, 0};
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    return Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace eng
