/*
 * Turns sprites into SDL textures at the size they are drawn and caches them by sprite address,
 * width and height. A lookup settles the raster size from the sprite's state, then tries the
 * cache; a miss goes to raster files where they are set up, then to decoding the sprite. New
 * rasters worth keeping are handed to the disk cache, which may read a texture's own pixels after
 * the texture is made. `lent_` and `retired_` track such textures, so that one dropped while being
 * read is destroyed only by a later reclaim().
 */
#include "engine/sdl/SpriteTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SvgRoot.h"
#include "engine/runtime/StartupTrace.h"
#include "engine/sdl/PopulatedPixels.h"
#include "engine/sdl/RasterFile.h"

namespace eng {
namespace {

// Past this a sprite is scaled up by SDL: 4096 covers a phone screen twice over, and one
// 8192-pixel square would take 256 MB.
constexpr int kTextureSideCap = 4096;
// A target of 0x0, which the constructor sets, still allows rasters of 512 a side, or less if the
// device's own limit is lower.
constexpr int kSmallestSideCap = 512;
// At 4 bytes a pixel, 128x128 is the smallest square that reaches this.
constexpr size_t kMadeInTextureFrom = size_t(64) << 10;

int exactSide(int v) {
    return std::clamp(v, 1, kTextureSideCap);
}

// The smallest of 1, 2, 3, 4, 6, 8, 12, 16, 23, 32, ... (powers of sqrt 2, rounded up) >= v.
int bucketSide(int v) {
    // The logarithm below needs a value above zero, so zero and negative sizes end here.
    if (v <= 1) return 1;
    // Counts half powers of two: 20 gives 2 * log2(20) = 8.64, so step 9, and 2^4.5 = 22.63
    // becomes 23. The small subtractions keep exact powers where they are: 8 gives step 6 and
    // stays 8, even if the logarithm comes out a hair too large.
    double step = std::ceil(2.0 * std::log2(std::min(double(v), double(kTextureSideCap))) - 1e-9);
    return int(std::ceil(std::exp2(step / 2.0) - 1e-6));
}

bool everyTexelOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    // Pixels that need a lock are not read. Answering false only costs the faster opaque drawing,
    // while a wrong true would lose the blending.
    if (SDL_MUSTLOCK(s)) return false;
    Uint32 mask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                    size_t(y) * size_t(s->pitch));
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}

// Whether rows in `from` can be copied into a raster of `to`, and with red and blue swapped.
bool copyable(Uint32 from, Uint32 to, bool& swap) {
    // `swap` is set whatever is returned. On a little-endian machine the two formats lie in memory
    // as R, G, B, A and B, G, R, A, so exchanging bytes 0 and 2 converts either into the other.
    swap = (from == SDL_PIXELFORMAT_ABGR8888 && to == SDL_PIXELFORMAT_ARGB8888) ||
           (from == SDL_PIXELFORMAT_ARGB8888 && to == SDL_PIXELFORMAT_ABGR8888);
    return from == to || swap;
}

void swapRedAndBlue(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        auto* px = static_cast<Uint8*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
        for (int x = 0; x < surface->w; ++x, px += 4) std::swap(px[0], px[2]);
    }
}

// Goes row by row because the two pitches may differ; padding at the end of a row is left alone.
// Both sides must have 4 bytes a pixel, and `pixels` room for the surface's height in rows of
// `pitch`.
void copyRows(const SDL_Surface* from, bool swap, void* pixels, int pitch) {
    for (int y = 0; y < from->h; ++y) {
        auto* in = static_cast<const Uint8*>(from->pixels) + size_t(y) * size_t(from->pitch);
        auto* out = static_cast<Uint8*>(pixels) + size_t(y) * size_t(pitch);
        if (!swap) {
            std::memcpy(out, in, size_t(from->w) * 4);
            continue;
        }
        for (int x = 0; x < from->w; ++x, in += 4, out += 4) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = in[3];
        }
    }
}

}  // namespace

size_t SpriteTextureCache::RasterKeyHash::operator()(const RasterKey& k) const {
    uint64_t h = std::hash<const void*>()(k.sprite);
    return foldHash(h ^ (uint64_t(k.w) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(k.h) << 32));
}

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer, Uint32 format, size_t maxBytes,
                                       int exactSizes)
    : renderer_(renderer), format_(format), exactSizes_(exactSizes), textures_(maxBytes, SIZE_MAX) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // SDL reports 0 where a renderer has no limit of its own, and the member's initial value then
    // stands.
    if (info.max_texture_width > 0) deviceMaxW_ = info.max_texture_width;
    if (info.max_texture_height > 0) deviceMaxH_ = info.max_texture_height;
    setTargetSize(0, 0);
    textures_.onRelease(&SpriteTextureCache::release, this);
}

// The writer finishes with the pixels it reads before their textures go.
SpriteTextureCache::~SpriteTextureCache() {
    disk_.reset();
    // With `disk_` gone, release() destroys textures at once, and reclaim() then finds no pixels
    // busy and empties `retired_` too.
    textures_.clear();
    reclaim();
}

// The texture cache calls this for a texture it drops. If the disk writer cannot give up the
// pixels, destroying the texture would free memory still being read, so it is parked in `retired_`
// instead.
void SpriteTextureCache::release(SDL_Texture* texture, void* cache) {
    auto& self = *static_cast<SpriteTextureCache*>(cache);
    auto lent = self.lent_.find(texture);
    if (lent != self.lent_.end()) {
        const void* pixels = lent->second;
        self.lent_.erase(lent);
        if (self.disk_ && !self.disk_->withdraw(pixels)) {
            self.retired_.emplace_back(texture, pixels);
            return;
        }
    }
    SDL_DestroyTexture(texture);
}

// Destroys parked textures the writer has finished with. For those still cached it only drops the
// `lent_` record, so that their later release need not ask the writer.
void SpriteTextureCache::reclaim() {
    auto done = [&](const void* pixels) { return !disk_ || !disk_->busyWith(pixels); };
    std::erase_if(retired_, [&](const auto& r) {
        if (!done(r.second)) return false;
        SDL_DestroyTexture(r.first);
        return true;
    });
    std::erase_if(lent_, [&](const auto& l) { return done(l.second); });
}

void SpriteTextureCache::setDiskCache(const std::string& dir, size_t maxBytes, int minPixels,
                                      size_t maxWaitingBytes) {
    // An empty `dir` turns the disk cache off. `minPixels` is compared with width times height,
    // both when reading a raster back and when deciding to keep one.
    disk_ =
        dir.empty() ? nullptr : std::make_unique<RasterDiskCache>(dir, maxBytes, maxWaitingBytes);
    diskMinPixels_ = minPixels;
}

// The caller owns the surface returned. Null means no folder is set or no raster was read, and the
// sprite is then sought elsewhere.
SDL_Surface* SpriteTextureCache::shipped(uint64_t key, int w, int h, bool& opaque) const {
    if (shippedDir_.empty()) return nullptr;
    return RasterFile::read(shippedDir_ + "/" + RasterFile::nameOf(key, w, h), w, h, opaque);
}

void SpriteTextureCache::setTargetSize(int w, int h) {
    // Twice the screen is as sharp as any part of a sprite can be shown; bigger only costs.
    int side = std::clamp(2 * std::max(w, h), kSmallestSideCap, kTextureSideCap);
    // A 1280x720 target gives a side of 2560 for both directions, so a turned phone needs no new
    // limit; the device may lower either one.
    maxTextureW_ = std::min(side, deviceMaxW_);
    maxTextureH_ = std::min(side, deviceMaxH_);
}

SpriteTextureCache::SpriteState& SpriteTextureCache::stateOf(const Sprite& sprite) {
    auto [it, added] = states_.try_emplace(&sprite);
    SpriteState& state = it->second;
    // States are found by address, so another sprite may have been put where an old one was. A
    // changed data pointer or size gives it away; its old state and textures are then dropped.
    // `state` dangles after forget(), hence the fresh call, which adds a new entry and so goes no
    // deeper.
    if (!added && (state.data != sprite.data.data() || state.size != sprite.data.size())) {
        forget(sprite);
        return stateOf(sprite);
    }
    // The key is made from the sprite's bytes, once per state, and names its raster files whatever
    // address the sprite has in this run.
    if (added) state.key = RasterDiskCache::keyOf(sprite.data);
    state.data = sprite.data.data();
    state.size = sprite.data.size();
    return state;
}

std::pair<int, int> SpriteTextureCache::rasterSize(const Sprite& sprite, const SpriteState& state,
                                                   int w, int h) const {
    // Bitmaps have one raster, at their own size, so one key serves whatever size is asked for.
    if (!sprite.svg) return {0, 0};
    double tw = state.bucketed ? bucketSide(w) : exactSide(w);
    double th = state.bucketed ? bucketSide(h) : exactSide(h);
    // One factor for both sides keeps the proportions: 3000x1500 under a cap of 2560 becomes
    // 2560x1280. The 0.01 taken off below stops a rounding error from adding a pixel.
    double fit = std::min({1.0, maxTextureW_ / tw, maxTextureH_ / th});
    return {std::max(1, int(std::ceil(tw * fit - 0.01))),
            std::max(1, int(std::ceil(th * fit - 0.01)))};
}

// Counts the distinct sizes a sprite has been drawn at, including those whose textures have since
// been evicted. With a limit of 4 the fifth size switches it to buckets, until forget(), and drops
// its exact textures, which bucketed lookups would seldom ask for.
void SpriteTextureCache::noteSize(const Sprite& sprite, SpriteState& state,
                                  std::pair<int, int> size) {
    if (std::find(state.sizes.begin(), state.sizes.end(), size) != state.sizes.end()) return;
    state.sizes.push_back(size);
    if (int(state.sizes.size()) <= exactSizes_) return;
    state.bucketed = true;
    state.sizes = {};
    textures_.eraseIf([&](const RasterKey& k) { return k.sprite == &sprite; });
}

// The texture returned stays the cache's own and can go when the sprite is forgotten or switches
// to buckets. Null means the sprite could not be drawn.
const CachedTexture* SpriteTextureCache::texture(const Sprite& sprite, int w, int h,
                                                 uint64_t frame) {
    SpriteState& state = stateOf(sprite);
    if (state.failed) return nullptr;
    auto size = rasterSize(sprite, state, w, h);
    if (auto* e = textures_.find(RasterKey{&sprite, size.first, size.second}, frame)) return e;
    if (sprite.svg && !state.bucketed) {
        noteSize(sprite, state, size);
        if (state.bucketed) {
            // The size must be worked out again as a bucket: stored under the exact size, the new
            // texture would be missed by the next lookup.
            size = rasterSize(sprite, state, w, h);
            if (auto* e = textures_.find(RasterKey{&sprite, size.first, size.second}, frame))
                return e;
        }
    }
    bool opaque = false;
    OpaqueBands bands;
    SDL_Texture* texture = rasterise(sprite, size.first, size.second, opaque, bands);
    if (!texture) {
        // Remembered for the sprite at whatever size, so a broken file is tried and logged once
        // rather than each frame. forget() or changed data clears it.
        state.failed = true;
        return nullptr;
    }
    CachedTexture& made =
        textures_.insert(RasterKey{&sprite, size.first, size.second}, texture, frame);
    made.opaque = opaque;
    made.opaqueBands = bands;
    return &made;
}

SDL_Texture* SpriteTextureCache::readTexture(uint64_t key, int w, int h, bool& opaque,
                                             OpaqueBands& bands, const char*& from) {
    auto findBands = [](SDL_Surface& pixels, void* out) {
        *static_cast<OpaqueBands*>(out) = OpaqueBands::of(pixels);
    };
    auto read = [&](const std::string& file) {
        // The unary plus turns the captureless lambda into a plain function pointer, so that both
        // branches have one type.
        return RasterFile::readTexture(file, w, h, format_, renderer_, opaque,
                                       findOpaqueBands_ ? +findBands : nullptr, &bands);
    };
    SDL_Texture* texture = nullptr;
    if (!shippedDir_.empty() &&
        (texture = read(shippedDir_ + "/" + RasterFile::nameOf(key, w, h)))) {
        from = "shipped";
    } else if (disk_ && w * h >= diskMinPixels_ && (texture = read(disk_->fileOf(key, w, h)))) {
        disk_->markUsed(key, w, h);
        from = "kept";
    }
    return texture;
}

// `keep` comes in true if the raster belongs in the disk cache, which also means `disk_` is set.
// It is cleared when a file supplied the raster, so that the same pixels are not written again.
SDL_Surface* SpriteTextureCache::surfaceOf(const Sprite& sprite, uint64_t key, int w, int h,
                                           bool& opaque, bool& keep, const char*& from,
                                           std::string& reason) {
    SDL_Surface* surface = nullptr;
    if (sprite.data.empty()) {
        reason = "the file is empty";
    } else if (sprite.svg && (surface = shipped(key, w, h, opaque))) {
        keep = false;
        from = "shipped";
    } else if (keep && (surface = disk_->load(key, w, h, opaque))) {
        keep = false;
        from = "kept";
    } else if ((surface = decode(sprite, w, h))) {
        opaque = everyTexelOpaque(surface);
    } else {
        reason = SDL_GetError();
    }
    return surface;
}

SDL_Texture* SpriteTextureCache::rasterise(const Sprite& sprite, int w, int h, bool& opaque,
                                           OpaqueBands& bands) {
    std::string reason;
    SDL_Texture* texture = nullptr;
    bool keep = disk_ && sprite.svg && w * h >= diskMinPixels_;
    SpriteState& state = states_[&sprite];
    SDL_Surface* surface = nullptr;
    const char* from = "made";
    // Cheapest in memory first: a file read into a texture, then a raster made in one, and only
    // then a separate surface. A null from one step just leads to the next.
    if (!sprite.data.empty() && sprite.svg && readIntoTextures_) {
        texture = readTexture(state.key, w, h, opaque, bands, from);
        if (!texture) texture = madeInTexture(sprite, state.key, w, h, keep, opaque, bands);
    }
    if (!texture) surface = surfaceOf(sprite, state.key, w, h, opaque, keep, from, reason);
    if (surface) {
        // Has to come before the steps below, which may free the surface or hand it on. A wholly
        // opaque raster needs no bands.
        if (findOpaqueBands_ && !opaque && !SDL_MUSTLOCK(surface))
            bands = OpaqueBands::of(*surface);
        if (keep && readIntoTextures_ && !SDL_MUSTLOCK(surface))
            texture = keepFromTexture(state.key, surface, opaque);
        if (!texture) {  // made and kept the usual way
            Uint32 bytesFormat = 0;
            texture = textureOf(surface, bytesFormat);
            // The surface goes to the disk cache here and is not freed. `bytesFormat` goes with it
            // because its red and blue may have been swapped in place while its own format field
            // still names the old order.
            if (texture && keep)
                disk_->storeLater(state.key, surface, bytesFormat, opaque);
            else
                SDL_FreeSurface(surface);
        }
        if (!texture) reason = SDL_GetError();
    }
    if (!texture) {
        log("Could not draw sprite " + sprite.path + " (" + sprite.file + "): " + reason);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (StartupTrace::active())
        StartupTrace::mark(std::string("raster ") + from + " " + sprite.path + " " +
                           std::to_string(w) + "x" + std::to_string(h));
    return texture;
}

// In the target's format, so that drawing it converts nothing. The rasteriser's byte order is
// the target's with red and blue swapped: swapping them in place spares a copy of the raster,
// which for a background is several megabytes at the moment memory peaks. `bytesFormat` is
// the format the surface's bytes are in afterwards.
SDL_Texture* SpriteTextureCache::textureOf(SDL_Surface* surface, Uint32& bytesFormat) {
    Uint32 from = surface->format->format;
    bytesFormat = from;
    bool swap = false;
    if (!copyable(from, format_, swap) || !swap || SDL_MUSTLOCK(surface))
        return from == format_ ? SDL_CreateTextureFromSurface(renderer_, surface)
                               : convertedTexture(surface);
    bytesFormat = format_;
    swapRedAndBlue(surface);
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (t && SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t;
}

// On success the texture comes back locked, and the caller must unlock it. `pixels` and `pitch`
// mean nothing when null is returned.
SDL_Texture* SpriteTextureCache::lockedStreamingTexture(int w, int h, void*& pixels, int& pitch) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    return texture;
}

void SpriteTextureCache::lend(SDL_Texture* texture, void* pixels, int pitch, uint64_t key,
                              bool opaque) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // The view only wraps the texture's pixels, without copying them, so the texture must live
    // until the writer is done; the `lent_` entry makes release() see to that. If no view can be
    // made, the raster is simply not kept on disk.
    if (SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format_)) {
        lent_[texture] = pixels;
        disk_->storeLent(key, view, format_, opaque);
    }
}

// Where the renderer draws from a streaming texture's own pixels (software), the raster waiting
// for the writer would otherwise be held twice, beside its texture, when a screen's rasters are
// made and memory peaks.
SDL_Texture* SpriteTextureCache::keepFromTexture(uint64_t key, SDL_Surface* surface, bool opaque) {
    bool swap = false;
    void* pixels = nullptr;
    int pitch = 0;
    SDL_Texture* texture = nullptr;
    if (copyable(surface->format->format, format_, swap)) {
        PopulatedPixels whole(size_t(surface->w) * size_t(surface->h) * 4);  // all copied over
        texture = lockedStreamingTexture(surface->w, surface->h, pixels, pitch);
    }
    if (!texture) return nullptr;  // the surface is left to be kept the usual way
    copyRows(surface, swap, pixels, pitch);
    SDL_UnlockTexture(texture);
    // The surface is freed only on success; after a null return it is still the caller's.
    SDL_FreeSurface(surface);
    lend(texture, pixels, pitch, key, opaque);
    return texture;
}

// Made as usual, a raster is held twice for a moment, as the rasteriser's surface and as the
// texture it is copied into: for a level's background that is most of what the level holds.
// Here the rasteriser is given the texture's own pixels to make it in.
SDL_Texture* SpriteTextureCache::madeInTexture(const Sprite& sprite, uint64_t key, int w, int h,
                                               bool keep, bool& opaque, OpaqueBands& bands) {
    // A small raster made twice costs little, and a page of its own each would cost more.
    if (!sprite.svg || size_t(w) * size_t(h) * 4 < kMadeInTextureFrom) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
    {
        PopulatedPixels shared(size_t(w) * size_t(h) * 4, true);  // all made over
        texture = lockedStreamingTexture(w, h, pixels, pitch);
        if (texture) surface = decode(sprite, w, h);
    }
    bool swap = false;
    // Giving up here sends the caller on to decode the sprite again into a surface of its own.
    // SDL_FreeSurface accepts null, and `opaque` and `bands` have not been touched yet.
    if (!surface || surface->w != w || surface->h != h || SDL_MUSTLOCK(surface) ||
        !copyable(surface->format->format, format_, swap)) {
        SDL_FreeSurface(surface);
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    opaque = everyTexelOpaque(surface);
    if (findOpaqueBands_ && !opaque) bands = OpaqueBands::of(*surface);
    // Only when address and pitch both match did the rasteriser draw straight into the texture.
    // Otherwise the raster lies elsewhere and is copied, still while the texture is locked.
    if (surface->pixels == pixels && surface->pitch == pitch) {
        if (swap) swapRedAndBlue(surface);
    } else {
        copyRows(surface, swap, pixels, pitch);
    }
    SDL_UnlockTexture(texture);
    SDL_FreeSurface(surface);
    if (keep) lend(texture, pixels, pitch, key, opaque);
    return texture;
}

// Frees only its own converted copy; `surface` stays with the caller.
SDL_Texture* SpriteTextureCache::convertedTexture(SDL_Surface* surface) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format_, 0);
    if (!converted) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, converted);
    SDL_FreeSurface(converted);
    return t;
}

SDL_Surface* SpriteTextureCache::decode(const Sprite& sprite, int w, int h) {
    SDL_Surface* surface = nullptr;
    if (sprite.svg) {
        // SDL_RWFromConstMem reads this string in place, so `sized` has to outlive `rw`.
        std::string sized = SvgRoot::sizedTo(sprite.data, w, h);
        SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), int(sized.size()));
        if (rw) surface = IMG_LoadSizedSVG_RW(rw, w, h);
        // The sized SVG loader leaves the stream open, whereas the 1 passed to IMG_Load_RW below
        // has it closed there.
        if (rw) SDL_RWclose(rw);
    } else if (SDL_RWops* rw = SDL_RWFromConstMem(sprite.data.data(), int(sprite.data.size()))) {
        surface = IMG_Load_RW(rw, 1);
    }
    if (surface) ++rasterisations_;
    return surface;
}

// Must run before a sprite's address is reused or its data freed, and leaves references to its
// state dangling. Its textures go through release(), so one still being written to disk is parked,
// not destroyed.
void SpriteTextureCache::forget(const Sprite& sprite) {
    states_.erase(&sprite);
    textures_.eraseIf([&](const RasterKey& k) { return k.sprite == &sprite; });
}

}  // namespace eng
