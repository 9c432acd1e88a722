#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/sdl/RasterDiskCache.h"
#include "engine/sdl/TextureLru.h"

namespace eng {

// Sprite textures, rasterised from the SVG at the whole-pixel size they are drawn (squeezed
// where the draw squeezes) and in the target's pixel format, so a draw is a plain copy. A
// sprite drawn at more than `exactSizes` different sizes (a particle that shrinks,
// a button that pulses) switches to size buckets a factor of sqrt(2) apart, which SDL scales
// down from: a few textures per sprite instead of one per frame. PNG sprites are decoded once
// at their own size. Sprites are told apart by address and must stay put while cached.
class SpriteTextureCache {
public:
    // `format` is the pixel format rasters are made in (the target's, with alpha).
    SpriteTextureCache(SDL_Renderer* renderer, Uint32 format, size_t maxBytes, int exactSizes);
    ~SpriteTextureCache();

    // The texture to draw the sprite into a w x h pixel rectangle; nullptr, logged once per
    // sprite, when the sprite cannot be decoded. CachedTexture::opaque tells whether every
    // texel is.
    const CachedTexture* texture(const Sprite& sprite, int w, int h, uint64_t frame);
    // Drops what is cached for a sprite, e.g. before its memory is freed or reused.
    void forget(const Sprite& sprite);
    // Drops every texture not drawn since `frame` but the most recently drawn, each of at most
    // `keepLargest` bytes and together at most `keepBytes`.
    void dropUsedBefore(uint64_t frame, size_t keepBytes = 0, size_t keepLargest = 0,
                        int shownOn = 0, int recentScreens = 1) {
        textures_.dropUsedBefore(frame, keepBytes, keepLargest, shownOn, recentScreens);
    }
    void newScreen() { textures_.newScreen(); }
    // Rasterising a big SVG costs tens of milliseconds; with a folder set, each raster of at
    // least `minPixels` is also kept there, at most `maxBytes` of them, and read back next run.
    void setDiskCache(const std::string& dir, size_t maxBytes, int minPixels,
                      size_t maxWaitingBytes);
    // Rasters made ahead (see RasterFile::nameOf), read before any is made; the folder is
    // never written.
    void setShippedRasters(const std::string& dir) { shippedDir_ = dir; }
    // Where a software renderer draws: rasters then note their opaque bands, and those kept in
    // files are read straight into their textures.
    void drawnInSoftware(bool software, bool findOpaqueBands) {
        readIntoTextures_ = software;
        findOpaqueBands_ = software && findOpaqueBands;
    }
    // Rasters are kept below twice the target's longer side.
    void setTargetSize(int w, int h);
    // Frees the textures let go while the disk writer was still reading them, once it is done.
    void reclaim();

    // Rasters made from the SVG, not counting those read back from a folder.
    int rasterisations() const { return rasterisations_; }
    size_t diskBytes() const { return disk_ ? disk_->bytes() : 0; }
    size_t bytes() const { return textures_.bytes(); }
    size_t count() const { return textures_.size(); }

private:
    SDL_Surface* decode(const Sprite& sprite, int w, int h);
    SDL_Texture* textureOf(SDL_Surface* surface, Uint32& bytesFormat);
    SDL_Texture* convertedTexture(SDL_Surface* surface);
    SDL_Surface* shipped(uint64_t key, int w, int h, bool& opaque) const;
    // A raster of the sprite kept in a file (shipped or kept), read into a texture; from says
    // which.
    // The raster as a surface: read from a file, or made; `keep` is cleared for one read.
    SDL_Surface* surfaceOf(const Sprite& sprite, uint64_t key, int w, int h, bool& opaque,
                           bool& keep, const char*& from, std::string& reason);
    SDL_Texture* readTexture(uint64_t key, int w, int h, bool& opaque, OpaqueBands& bands,
                             const char*& from);
    std::unique_ptr<RasterDiskCache> disk_;
    int diskMinPixels_ = 0;
    bool findOpaqueBands_ = false;
    bool readIntoTextures_ = false;
    std::string shippedDir_;
    struct RasterKey {
        const Sprite* sprite;
        int w, h;
        bool operator==(const RasterKey&) const = default;
    };
    struct RasterKeyHash {
        size_t operator()(const RasterKey& k) const;
    };
    struct SpriteState {
        const char* data = nullptr;  // to notice a sprite object that now holds other bytes
        size_t size = 0;
        uint64_t key = 0;                        // of the bytes, naming its rasters on disk
        std::vector<std::pair<int, int>> sizes;  // distinct sizes rasterised while exact
        bool bucketed = false;
        bool failed = false;
    };

    SpriteState& stateOf(const Sprite& sprite);
    std::pair<int, int> rasterSize(const Sprite& sprite, const SpriteState& state, int w,
                                   int h) const;
    void noteSize(const Sprite& sprite, SpriteState& state, std::pair<int, int> size);
    SDL_Texture* rasterise(const Sprite& sprite, int w, int h, bool& opaque, OpaqueBands& bands);
    // A made raster as a streaming texture that holds the only copy of its pixels, which the
    // disk writer then reads; `surface` is freed. nullptr, with `surface` left as it was, when
    // no such texture can be made.
    SDL_Texture* keepFromTexture(uint64_t key, SDL_Surface* surface, bool opaque);
    // An SVG raster made into a streaming texture, straight into its pixels where the allocator
    // allows; nullptr when it cannot be made so (it is then made as usual).
    SDL_Texture* madeInTexture(const Sprite& sprite, uint64_t key, int w, int h, bool keep,
                               bool& opaque, OpaqueBands& bands);
    SDL_Texture* lockedStreamingTexture(int w, int h, void*& pixels, int& pitch);
    // The writer reads the texture's pixels where they are.
    void lend(SDL_Texture* texture, void* pixels, int pitch, uint64_t key, bool opaque);
    static void release(SDL_Texture* texture, void* cache);

    SDL_Renderer* renderer_;
    Uint32 format_;
    int exactSizes_;
    int deviceMaxW_ = INT32_MAX, deviceMaxH_ = INT32_MAX;
    int maxTextureW_ = 0, maxTextureH_ = 0;
    int rasterisations_ = 0;
    std::unordered_map<const Sprite*, SpriteState> states_;
    // Textures whose pixels the disk writer reads, and those of them let go meanwhile.
    std::unordered_map<SDL_Texture*, const void*> lent_;
    std::vector<std::pair<SDL_Texture*, const void*>> retired_;
    TextureLru<RasterKey, RasterKeyHash> textures_;
};

}  // namespace eng
