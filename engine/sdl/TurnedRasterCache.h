#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

#include "engine/sdl/TextureLru.h"

namespace eng {

// Sprites and texts drawn turned, each turn rasterised once with linear filtering and then drawn
// as a plain blended copy. The software renderer's own turn filters every texel of every frame,
// and its cheap nearest sampling shows single-pixel steps along an outline. Two kinds of turn
// are kept:
// - a sway, a little way from upright or from a quarter turn (a wobble, a note laid on its
//   side): snapped to the nearest `kStepDeg`, so a character swaying a few degrees uses a dozen
//   or so rasters, each kept from the first frame it shows;
// - any other angle once it has stood still for a frame (a candy lying askew), at that angle.
// A turn that changes every frame further out (a spin) is left to the renderer: keeping each
// of its angles would only push the others out.
class TurnedRasterCache {
public:
    static constexpr float kStepDeg = 0.5f;
    // Turns up to this far either side of upright or of a quarter turn.
    static constexpr float kMaxDeg = 8.0f;

    // A turned raster and where it goes: it is larger than the upright draw by `padX`, `padY`
    // on each side, so that the turned corners fit.
    struct Turned {
        const CachedTexture* texture = nullptr;
        int padX = 0, padY = 0;
    };

    // At most `maxBytes` of rasters on a 1280x720 target, in proportion on a larger one, and at
    // most `madePerFrame` new ones a frame, so that many things starting to turn at once cost
    // no more than drawing them turned the usual way.
    TurnedRasterCache(SDL_Renderer* renderer, Uint32 format, size_t maxBytes, int madePerFrame);
    // Rasters grow with the target: a bound fixed in bytes would hold fewer turns of a sway on
    // a larger screen, and a sway that no longer fits is made again every frame.
    void setTargetSize(int w, int h);

    // The step nearest a turn (counter-clockwise degrees), 0 for upright, 180 for a quarter
    // turn; kNotNear further than kMaxDeg from every quarter turn.
    static constexpr int kNotNear = INT32_MIN;
    static int stepOf(float angleDeg);
    static bool nearUpright(int step) {
        return step != kNotNear && std::abs(step) * kStepDeg <= kMaxDeg;
    }

    // `upright` drawn into a w x h rectangle, turned by `angleDeg` and flipped by `flip` (an
    // SDL_RendererFlip). `owner` is what the upright raster was made from, for forget(). Empty
    // when the turn is not kept and cannot be made now; the caller then turns the upright
    // texture itself.
    Turned get(const void* owner, const CachedTexture& upright, int w, int h, float angleDeg,
               int flip, uint64_t frame);
    void forget(const void* owner);
    // Drops every raster not drawn since `frame` but the most recently drawn, each of at most
    // `keepLargest` bytes and together at most `keepBytes`.
    void dropUsedBefore(uint64_t frame, size_t keepBytes = 0, size_t keepLargest = 0,
                        int shownOn = 0, int recentScreens = 1);
    void newScreen() { textures_.newScreen(); }

    size_t bytes() const { return textures_.bytes(); }
    size_t count() const { return textures_.size(); }
    int made() const { return made_; }

private:
    struct Key {
        const void* owner;
        uint64_t upright;  // CachedTexture::id: a raster made again misses
        int w, h;
        int milliDeg;  // the turn, in thousandths of a degree
        int flip;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    // Whether `key` was asked for in the frame before, noting that it is asked for in this one.
    bool stoodStill(const Key& key, uint64_t frame);
    SDL_Texture* make(const CachedTexture& upright, int w, int h, float angleDeg, int flip,
                      int padX, int padY);

    SDL_Renderer* renderer_;
    Uint32 format_;
    size_t bytesAt720_, maxBytes_;
    int madePerFrame_;
    uint64_t frame_ = 0;
    int madeThisFrame_ = 0;
    int made_ = 0;
    TextureLru<Key, KeyHash> textures_;
    std::unordered_map<Key, uint64_t, KeyHash> asked_;  // turns not kept, by the frame last asked
};

}  // namespace eng
