#pragma once
#include <SDL.h>

#include <array>

namespace eng {

// Rectangles of a raster in which every texel is opaque, each over a run of whole rows: a
// software renderer copies those without blending, which costs a fraction of a blend, and
// blends only what lies around them. Few and large, since each one costs a copy call more.
struct OpaqueBands {
    static constexpr int kMax = 4;
    // Smaller ones save less than the extra copies cost.
    static constexpr int kMinWidth = 32, kMinArea = 64 * 64;

    std::array<SDL_Rect, kMax> bands{};  // in texels, top to bottom, no two sharing a row
    int count = 0;

    // Of a 32-bit surface whose pixels need no locking; one without alpha is one band, whole.
    static OpaqueBands of(const SDL_Surface& surface);
};

}  // namespace eng
