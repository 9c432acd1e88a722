#include "engine/sdl/SpriteTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Past this a sprite is scaled up by SDL: 4096 covers a phone screen twice over, and one
// 8192-pixel square would take 256 MB.
constexpr int kTextureSideCap = 4096;
constexpr int kSmallestSideCap = 512;

int exactSide(float v) {
    return std::max(1, int(std::lround(std::min(v, float(kTextureSideCap)))));
}

// The smallest of 1, 2, 3, 4, 6, 8, 12, 16, 23, 32, ... (powers of sqrt 2, rounded up) >= v.
int bucketSide(float v) {
    if (v <= 1) return 1;
    double step = std::ceil(2.0 * std::log2(std::min(double(v), double(kTextureSideCap))) - 1e-9);
    return int(std::ceil(std::exp2(step / 2.0) - 1e-6));
}

SDL_Surface* decode(const Sprite& sprite, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.data.data(), int(sprite.data.size()));
    if (!rw) return nullptr;
    if (!sprite.svg) return IMG_Load_RW(rw, 1);
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return surface;
}

}  // namespace

size_t SpriteTextureCache::RasterKeyHash::operator()(const RasterKey& k) const {
    size_t h = std::hash<const void*>()(k.sprite);
    return h ^ (size_t(k.w) * 0x9E3779B97F4A7C15ull) ^ (size_t(k.h) << 32);
}

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer, size_t maxBytes, int exactSizes)
    : renderer_(renderer), exactSizes_(exactSizes), textures_(maxBytes, SIZE_MAX) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    if (info.max_texture_width > 0) deviceMaxW_ = info.max_texture_width;
    if (info.max_texture_height > 0) deviceMaxH_ = info.max_texture_height;
    setTargetSize(0, 0);
}

void SpriteTextureCache::setTargetSize(int w, int h) {
    // Twice the screen is as sharp as any part of a sprite can be shown; bigger only costs.
    int side = std::clamp(2 * std::max(w, h), kSmallestSideCap, kTextureSideCap);
    maxTextureW_ = std::min(side, deviceMaxW_);
    maxTextureH_ = std::min(side, deviceMaxH_);
}

SpriteTextureCache::SpriteState& SpriteTextureCache::stateOf(const Sprite& sprite) {
    auto [it, added] = states_.try_emplace(&sprite);
    SpriteState& state = it->second;
    if (!added && (state.data != sprite.data.data() || state.size != sprite.data.size())) {
        forget(sprite);
        return stateOf(sprite);
    }
    state.data = sprite.data.data();
    state.size = sprite.data.size();
    return state;
}

std::pair<int, int> SpriteTextureCache::rasterSize(const Sprite& sprite, const SpriteState& state,
                                                   float w, float h) const {
    if (!sprite.svg) return {0, 0};
    double tw = state.bucketed ? bucketSide(w) : exactSide(w);
    double th = state.bucketed ? bucketSide(h) : exactSide(h);
    // Rasterise at the sprite's own proportions, large enough to cover both sides, so a
    // squeezed sprite is scaled down on one axis rather than up on the other.
    if (sprite.width > 0 && sprite.height > 0) {
        double s = std::max(tw / sprite.width, th / sprite.height);
        tw = sprite.width * s;
        th = sprite.height * s;
    }
    double fit = std::min({1.0, maxTextureW_ / tw, maxTextureH_ / th});
    return {std::max(1, int(std::ceil(tw * fit - 0.01))),
            std::max(1, int(std::ceil(th * fit - 0.01)))};
}

void SpriteTextureCache::noteSize(const Sprite& sprite, SpriteState& state,
                                  std::pair<int, int> size) {
    if (std::find(state.sizes.begin(), state.sizes.end(), size) != state.sizes.end()) return;
    state.sizes.push_back(size);
    if (int(state.sizes.size()) <= exactSizes_) return;
    state.bucketed = true;
    state.sizes = {};
    textures_.eraseIf([&](const RasterKey& k) { return k.sprite == &sprite; });
}

const CachedTexture* SpriteTextureCache::texture(const Sprite& sprite, float w, float h,
                                                 uint64_t frame) {
    SpriteState& state = stateOf(sprite);
    if (state.failed) return nullptr;
    auto size = rasterSize(sprite, state, w, h);
    if (auto* e = textures_.find(RasterKey{&sprite, size.first, size.second}, frame)) return e;
    if (sprite.svg && !state.bucketed) {
        noteSize(sprite, state, size);
        if (state.bucketed) {
            size = rasterSize(sprite, state, w, h);
            if (auto* e = textures_.find(RasterKey{&sprite, size.first, size.second}, frame))
                return e;
        }
    }
    SDL_Texture* texture = rasterise(sprite, size.first, size.second);
    if (!texture) {
        state.failed = true;
        return nullptr;
    }
    return &textures_.insert(RasterKey{&sprite, size.first, size.second}, texture, frame);
}

SDL_Texture* SpriteTextureCache::rasterise(const Sprite& sprite, int w, int h) {
    std::string reason;
    SDL_Texture* texture = nullptr;
    if (sprite.data.empty()) {
        reason = "the file is empty";
    } else if (SDL_Surface* surface = decodeCached(sprite, w, h)) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (!texture) reason = SDL_GetError();
    } else {
        reason = SDL_GetError();
    }
    if (!texture) {
        log("Could not draw sprite " + sprite.path + " (" + sprite.file + "): " + reason);
        return nullptr;
    }
    ++rasterisations_;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Surface* SpriteTextureCache::decodeCached(const Sprite& sprite, int w, int h) {
    if (diskCache_.empty() || !sprite.svg) return decode(sprite, w, h);
    uint64_t hash = 1469598103934665603ull;  // FNV-1a of the file's bytes
    for (unsigned char c : sprite.data) hash = (hash ^ c) * 1099511628211ull;
    char name[64];
    std::snprintf(name, sizeof name, "/%016llx-%dx%d.bmp", static_cast<unsigned long long>(hash), w,
                  h);
    std::string file = diskCache_ + name;
    if (SDL_Surface* kept = SDL_LoadBMP(file.c_str())) {
        if (kept->w == w && kept->h == h && kept->format->Amask != 0) return kept;
        SDL_FreeSurface(kept);  // not what was written: make it again
    }
    SDL_Surface* surface = decode(sprite, w, h);
    if (!surface) return nullptr;
    std::error_code ec;
    std::filesystem::create_directories(diskCache_, ec);
    // Written aside and renamed, so a run that stops half-way never leaves a torn bitmap.
    std::string tmp = file + ".tmp" + std::to_string(SDL_GetTicks64());
    if (SDL_SaveBMP(surface, tmp.c_str()) == 0) std::filesystem::rename(tmp, file, ec);
    if (ec) std::filesystem::remove(tmp, ec);
    return surface;
}

void SpriteTextureCache::forget(const Sprite& sprite) {
    states_.erase(&sprite);
    textures_.eraseIf([&](const RasterKey& k) { return k.sprite == &sprite; });
}

}  // namespace eng
