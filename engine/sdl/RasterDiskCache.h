#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

struct SDL_Surface;

namespace eng {

// Rasters kept between runs as files (see RasterFile) named by the sprite's bytes and the pixel
// size.
// Reading a raster marks it used; once the folder outgrows its bound the rasters used longest
// ago go first, so the sizes a screen no longer draws (another window size, an old sprite)
// leave in time. Bitmaps and PNGs of earlier versions are removed on opening. Compressing a raster
// costs more than making it, so files are written on a thread of their own, off the frame;
// the cache finishes its writes before it goes. A screen that makes many rasters at once would
// have them all wait in memory for the writer, so past a bound of waiting bytes a raster is not
// kept this run: the next run, which reads the others back, keeps it.
class RasterDiskCache {
public:
    RasterDiskCache(std::string dir, size_t maxBytes, size_t maxWaitingBytes = SIZE_MAX);
    ~RasterDiskCache();
    RasterDiskCache(const RasterDiskCache&) = delete;
    RasterDiskCache& operator=(const RasterDiskCache&) = delete;

    // The kept raster and whether every texel is opaque, or nullptr when there is none of that
    // size or it does not decode.
    SDL_Surface* load(uint64_t key, int w, int h, bool& opaque);
    // Where a raster of that size is kept, for a reader of its own (RasterFile::readTexture),
    // which tells markUsed() when it read one.
    std::string fileOf(uint64_t key, int w, int h) const;
    // Rasters read least recently go first when the folder outgrows its bound.
    void markUsed(uint64_t key, int w, int h);
    // `format` is the format the raster's bytes are in.
    void store(uint64_t key, const SDL_Surface* raster, uint32_t format, bool opaque);
    // Takes the raster and stores it on the writing thread; false when it was let go instead, the
    // writer having the bound's worth already (one raster is always taken, whatever its size).
    bool storeLater(uint64_t key, SDL_Surface* raster, uint32_t format, bool opaque);
    // Stores pixels the caller keeps alive (a texture's own) on the writing thread; `view` is a
    // surface over them that this takes. Nothing is copied, so they count nothing towards the
    // bound. The pixels must outlive the write: until busyWith() says it is done, or
    // withdraw() took the write back.
    void storeLent(uint64_t key, SDL_Surface* view, uint32_t format, bool opaque);
    // Drops a write of lent pixels that has not started; false when it is under way, and the
    // pixels must then live until busyWith() is false.
    bool withdraw(const void* pixels);
    bool busyWith(const void* pixels);

    size_t bytes() const { return bytes_; }
    static uint64_t keyOf(const std::string& bytes);

private:
    void scan(bool dropOld);
    void prune();

    void writeQueued();

    struct Job {
        uint64_t key;
        SDL_Surface* raster;
        uint32_t format;
        bool opaque;
        bool lent;
    };
    bool take(const Job& job);
    std::string dir_;
    size_t maxBytes_;
    size_t maxWaitingBytes_;
    size_t waitingBytes_ = 0;  // queued or being written; guarded by m_
    std::atomic<size_t> bytes_ = 0;
    std::mutex m_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    const void* writing_ = nullptr;  // the pixels of the job under way; guarded by m_
    bool closing_ = false;
    std::thread writer_;
};

}  // namespace eng
