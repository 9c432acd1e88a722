#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/render/Sprite.h"
#include "engine/sdl/TextureLru.h"

namespace eng {

// Sprites turned a little way from upright (a wobble) or from a quarter turn (a note laid on
// its side), each turn rasterised once with linear filtering and then drawn as a plain blended
// copy. The software renderer's own turn filters every texel of every frame, and its cheap
// nearest sampling shows single-pixel steps along an outline. Turns snap to the nearest
// `kStepDeg`: a character swaying a few degrees uses a dozen or so rasters.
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
    // most `madePerFrame` new ones a frame, so that many sprites starting to sway at once cost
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

    // `upright` drawn into a w x h rectangle, turned by `step` steps and flipped by `flip` (an
    // SDL_RendererFlip). Empty when the turn is not kept and cannot be made now; the caller
    // then turns the upright texture itself.
    Turned get(const Sprite& sprite, const CachedTexture& upright, int w, int h, int step, int flip,
               uint64_t frame);
    void forget(const Sprite& sprite);

    size_t bytes() const { return textures_.bytes(); }
    size_t count() const { return textures_.size(); }

private:
    struct Key {
        const Sprite* sprite;
        const char* data;  // the sprite's bytes when made: a sprite given others misses
        int w, h, step, flip;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    SDL_Texture* make(const CachedTexture& upright, int w, int h, float angleDeg, int flip,
                      int padX, int padY);

    SDL_Renderer* renderer_;
    Uint32 format_;
    size_t bytesAt720_, maxBytes_;
    int madePerFrame_;
    uint64_t frame_ = 0;
    int madeThisFrame_ = 0;
    TextureLru<Key, KeyHash> textures_;
};

}  // namespace eng
