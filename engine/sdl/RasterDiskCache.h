#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

struct SDL_Surface;

namespace eng {

// Rasters kept between runs as PNG files named by the sprite's bytes and the pixel size.
// Reading a raster marks it used; once the folder outgrows its bound the rasters used longest
// ago go first, so the sizes a screen no longer draws (another window size, an old sprite)
// leave in time. Bitmaps of earlier versions are removed on opening. Compressing a raster
// costs more than making it, so files are written on a thread of their own, off the frame;
// the cache finishes its writes before it goes.
class RasterDiskCache {
public:
    RasterDiskCache(std::string dir, size_t maxBytes);
    ~RasterDiskCache();
    RasterDiskCache(const RasterDiskCache&) = delete;
    RasterDiskCache& operator=(const RasterDiskCache&) = delete;

    // The kept raster, or nullptr when there is none of that size or it does not decode.
    SDL_Surface* load(uint64_t key, int w, int h);
    void store(uint64_t key, int w, int h, SDL_Surface* raster);
    // Takes the raster and stores it on the writing thread.
    void storeLater(uint64_t key, int w, int h, SDL_Surface* raster);

    size_t bytes() const { return bytes_; }
    static uint64_t keyOf(const std::string& bytes);

private:
    std::string fileOf(uint64_t key, int w, int h) const;
    void scan(bool dropOld);
    void prune();

    void writeQueued();

    struct Job {
        uint64_t key;
        int w, h;
        SDL_Surface* raster;
    };
    std::string dir_;
    size_t maxBytes_;
    std::atomic<size_t> bytes_ = 0;
    std::mutex m_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool closing_ = false;
    std::thread writer_;
};

}  // namespace eng
