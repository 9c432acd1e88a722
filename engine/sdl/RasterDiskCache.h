#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace eng {

// Rasters kept between runs as PNG files named by the sprite's bytes and the pixel size.
// Reading a raster marks it used; once the folder outgrows its bound the rasters used longest
// ago go first, so the sizes a screen no longer draws (another window size, an old sprite)
// leave in time. Bitmaps of earlier versions are removed on opening.
class RasterDiskCache {
public:
    RasterDiskCache(std::string dir, size_t maxBytes);

    // The kept raster, or nullptr when there is none of that size or it does not decode.
    SDL_Surface* load(uint64_t key, int w, int h);
    void store(uint64_t key, int w, int h, SDL_Surface* raster);

    size_t bytes() const { return bytes_; }
    static uint64_t keyOf(const std::string& bytes);

private:
    std::string fileOf(uint64_t key, int w, int h) const;
    void scan(bool dropOld);
    void prune();

    std::string dir_;
    size_t maxBytes_;
    size_t bytes_ = 0;
};

}  // namespace eng
