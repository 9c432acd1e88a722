#include "engine/sdl/TurnedRasterCache.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng {
namespace {

// Into (-180, 180], so that 359 degrees is a small turn clockwise.
float normalised(float angleDeg) {
    float a = std::fmod(angleDeg, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

// Turns asked for but not kept are remembered for a frame; past this many, the older ones go.
constexpr size_t kAskedKept = 256;

}  // namespace

size_t TurnedRasterCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = std::hash<const void*>()(k.owner) ^ std::hash<uint64_t>()(k.upright);
    h ^= uint64_t(k.w) * 0x9E3779B97F4A7C15ull;
    h ^= (uint64_t(k.h) << 32) ^ (uint64_t(uint32_t(k.milliDeg)) << 8) ^ uint64_t(k.flip);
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
    float a = normalised(angleDeg);
    if (std::fabs(a - 90.0f * std::round(a / 90.0f)) > kMaxDeg) return kNotNear;
    return int(std::lround(a / kStepDeg));
}

bool TurnedRasterCache::stoodStill(const Key& key, uint64_t frame) {
    auto [it, added] = asked_.try_emplace(key, frame);
    bool still = !added && it->second + 1 == frame;
    if (!added && it->second != frame) it->second = frame;
    return still;
}

TurnedRasterCache::Turned TurnedRasterCache::get(const void* owner, const CachedTexture& upright,
                                                 int w, int h, float angleDeg, int flip,
                                                 uint64_t frame) {
    if (frame != frame_) {
        frame_ = frame;
        madeThisFrame_ = 0;
        if (asked_.size() > kAskedKept)
            std::erase_if(asked_, [&](const auto& a) { return a.second + 1 < frame; });
    }
    if (!std::isfinite(angleDeg)) return {};
    int step = stepOf(angleDeg);
    bool sway = step != kNotNear;
    int milliDeg = sway ? int(std::lround(double(step) * kStepDeg * 1000.0))
                        : int(std::lround(double(normalised(angleDeg)) * 1000.0));
    float turn = float(milliDeg) / 1000.0f;
    double a = double(turn) * 3.14159265358979323846 / 180.0;
    double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    // One texel more than the turned corners reach, for the filter's fringe. Negative where
    // the turn is narrower than upright (a long sprite laid on its side).
    int padX = int(std::ceil(0.5 * (w * c + h * s - w))) + 1;
    int padY = int(std::ceil(0.5 * (w * s + h * c - h))) + 1;
    Key key{owner, upright.id, w, h, milliDeg, flip};
    if (const CachedTexture* kept = textures_.find(key, frame)) return {kept, padX, padY};
    size_t bytes = size_t(w + 2 * padX) * size_t(h + 2 * padY) * 4;
    // A raster this large would push out the rest, to be made again next time round.
    if (bytes > maxBytes_ / 8 || (!sway && !stoodStill(key, frame)) ||
        madeThisFrame_ >= madePerFrame_)
        return {};
    // More still turns than the bound holds: those kept stay, and the rest are turned as they
    // are drawn, rather than each frame making again what the frame before pushed out.
    if (!textures_.makeRoomFor(bytes, frame - 1)) return {};
    SDL_Texture* texture = make(upright, w, h, turn, flip, padX, padY);
    if (!texture) return {};
    ++madeThisFrame_;
    ++made_;
    asked_.erase(key);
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
    // The upright texture is left as it was found: a text's is drawn later without setting
    // these again.
    Uint8 mr = 255, mg = 255, mb = 255, ma = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureColorMod(upright.texture, &mr, &mg, &mb);
    SDL_GetTextureAlphaMod(upright.texture, &ma);
    SDL_GetTextureBlendMode(upright.texture, &blend);
    SDL_GetTextureScaleMode(upright.texture, &scale);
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
    SDL_SetTextureColorMod(upright.texture, mr, mg, mb);
    SDL_SetTextureAlphaMod(upright.texture, ma);
    SDL_SetTextureBlendMode(upright.texture, blend);
    SDL_SetTextureScaleMode(upright.texture, scale);
    if (!ok) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void TurnedRasterCache::forget(const void* owner) {
    textures_.eraseIf([&](const Key& k) { return k.owner == owner; });
    std::erase_if(asked_, [&](const auto& a) { return a.first.owner == owner; });
}

void TurnedRasterCache::dropUsedBefore(uint64_t frame, size_t keepBytes, size_t keepLargest,
                                       int shownOn, int recentScreens) {
    textures_.dropUsedBefore(frame, keepBytes, keepLargest, shownOn, recentScreens);
    asked_.clear();
}

}  // namespace eng
