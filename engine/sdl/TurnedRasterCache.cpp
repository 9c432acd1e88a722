#include "engine/sdl/TurnedRasterCache.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng {

size_t TurnedRasterCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = std::hash<const void*>()(k.sprite) ^ std::hash<const void*>()(k.data);
    h ^= uint64_t(k.w) * 0x9E3779B97F4A7C15ull;
    h ^= (uint64_t(k.h) << 32) ^ (uint64_t(uint32_t(k.step)) << 16) ^ uint64_t(k.flip);
    return foldHash(h);
}

TurnedRasterCache::TurnedRasterCache(SDL_Renderer* renderer, Uint32 format, size_t maxBytes,
                                     int madePerFrame)
    : renderer_(renderer),
      format_(format),
      bytesAt720_(maxBytes),
      maxBytes_(maxBytes),
      madePerFrame_(madePerFrame),
      textures_(maxBytes, SIZE_MAX) {}

void TurnedRasterCache::setTargetSize(int w, int h) {
    double scale = std::max(1.0, double(w) * double(h) / (1280.0 * 720.0));
    maxBytes_ = size_t(double(bytesAt720_) * scale);
    textures_.setMaxBytes(maxBytes_);
}

int TurnedRasterCache::stepOf(float angleDeg) {
    if (!std::isfinite(angleDeg)) return kNotNear;
    // Into (-180, 180], so that 359 degrees is a small turn clockwise.
    float a = std::fmod(angleDeg, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    if (std::fabs(a - 90.0f * std::round(a / 90.0f)) > kMaxDeg) return kNotNear;
    return int(std::lround(a / kStepDeg));
}

TurnedRasterCache::Turned TurnedRasterCache::get(const Sprite& sprite, const CachedTexture& upright,
                                                 int w, int h, int step, int flip, uint64_t frame) {
    if (frame != frame_) {
        frame_ = frame;
        madeThisFrame_ = 0;
    }
    float angleDeg = float(step) * kStepDeg;
    double a = double(angleDeg) * 3.14159265358979323846 / 180.0;
    double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    // One texel more than the turned corners reach, for the filter's fringe. Negative where
    // the turn is narrower than upright (a long sprite laid on its side).
    int padX = int(std::ceil(0.5 * (w * c + h * s - w))) + 1;
    int padY = int(std::ceil(0.5 * (w * s + h * c - h))) + 1;
    Key key{&sprite, sprite.data.data(), w, h, step, flip};
    if (const CachedTexture* kept = textures_.find(key, frame)) return {kept, padX, padY};
    size_t bytes = size_t(w + 2 * padX) * size_t(h + 2 * padY) * 4;
    // A raster this large would push out the rest, to be made again next time round.
    if (bytes > maxBytes_ / 8 || madeThisFrame_ >= madePerFrame_) return {};
    SDL_Texture* texture = make(upright, w, h, angleDeg, flip, padX, padY);
    if (!texture) return {};
    ++madeThisFrame_;
    return {&textures_.insert(key, texture, frame), padX, padY};
}

SDL_Texture* TurnedRasterCache::make(const CachedTexture& upright, int w, int h, float angleDeg,
                                     int flip, int padX, int padY) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, w + 2 * padX, h + 2 * padY);
    if (!texture) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    Uint8 r = 0, g = 0, b = 0, alpha = 0;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &alpha);
    bool ok = SDL_SetRenderTarget(renderer_, texture) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Copied as it is, alpha and all: blending onto the cleared texture would darken the
        // soft edges, which blend onto the screen when drawn.
        SDL_SetTextureColorMod(upright.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(upright.texture, 255);
        SDL_SetTextureBlendMode(upright.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(upright.texture, SDL_ScaleModeLinear);
        SDL_Rect to{padX, padY, w, h};
        ok = SDL_RenderCopyEx(renderer_, upright.texture, nullptr, &to, -angleDeg, nullptr,
                              SDL_RendererFlip(flip)) == 0;
    }
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawColor(renderer_, r, g, b, alpha);
    if (!ok) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void TurnedRasterCache::forget(const Sprite& sprite) {
    textures_.eraseIf([&](const Key& k) { return k.sprite == &sprite; });
}

}  // namespace eng
