/*
 * Reduces each row to its longest opaque run and merges neighbouring rows with similar runs into
 * rectangles. Those that pass the size bounds are ranked by area, cut to kMax and put back in
 * top-to-bottom order.
 */
#include "engine/sdl/OpaqueBands.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {
namespace {

// Half-open: x1 is one past the last texel, so a default run has width 0.
struct Run {
    int x0 = 0, x1 = 0;
    int width() const { return x1 - x0; }
};

// The longest run of opaque texels in a row.
Run longestOpaqueRun(const Uint32* row, int w, Uint32 mask) {
    Run best, cur;
    for (int x = 0; x < w; ++x) {
        // All alpha bits must be set: with 8 bits of alpha, 254 already ends the run.
        if ((row[x] & mask) == mask) {
            if (cur.width() == 0) cur.x0 = x;
            cur.x1 = x + 1;
            if (cur.width() > best.width()) best = cur;
        } else {
            cur = {};
        }
    }
    return best;
}

}  // namespace

OpaqueBands OpaqueBands::of(const SDL_Surface& s) {
    OpaqueBands out;
    if (s.format->BytesPerPixel != 4 || s.w <= 0 || s.h <= 0) return out;
    const Uint32 mask = s.format->Amask;
    if (!mask) {
        out.bands[0] = {0, 0, s.w, s.h};
        out.count = 1;
        return out;
    }
    // Rows join a band while the opaque span they share stays within a tenth of the widest
    // of them; a row whose span is too narrow ends it.
    std::vector<SDL_Rect> found;
    // A height of 0 means that no band is open.
    SDL_Rect band{0, 0, 0, 0};
    auto close = [&] {
        if (band.h > 0 && band.w >= kMinWidth && band.w * band.h >= kMinArea) found.push_back(band);
        band.h = 0;
    };
    for (int y = 0; y < s.h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                    size_t(y) * size_t(s.pitch));
        Run run = longestOpaqueRun(row, s.w, mask);
        if (run.width() < kMinWidth) {
            close();
            continue;
        }
        if (band.h > 0) {
            int x0 = std::max(band.x, run.x0), x1 = std::min(band.x + band.w, run.x1);
            // The nine-tenths test in whole numbers: a band over 0..100 and a run over 5..105
            // share 95, and 950 >= 900 joins them. The band then narrows to the shared 95, which
            // keeps every texel in it opaque. Sharing only 85 would give 850 and close it.
            if (10 * (x1 - x0) >= 9 * std::max(band.w, run.width())) {
                band.x = x0;
                band.w = x1 - x0;
                ++band.h;
                continue;
            }
            close();
        }
        // The row that did not fit starts the next band, so no row is skipped.
        band = {run.x0, y, run.width(), 1};
    }
    // A band that reaches the last row has no later row to end it.
    close();
    std::sort(found.begin(), found.end(),
              [](const SDL_Rect& a, const SDL_Rect& b) { return a.w * a.h > b.w * b.h; });
    found.resize(std::min<size_t>(found.size(), kMax));
    std::sort(found.begin(), found.end(),
              [](const SDL_Rect& a, const SDL_Rect& b) { return a.y < b.y; });
    std::copy(found.begin(), found.end(), out.bands.begin());
    out.count = int(found.size());
    return out;
}

}  // namespace eng
