/*
 * Keeps rasters on disk under a byte bound, with each file's modification time as the record of
 * its last use. storeLater() and storeLent() queue jobs through take(), and one writer thread
 * encodes them and has store() rename each finished file into place. m_ guards the queue, the
 * count of waiting bytes and the pixels being written, while encoding and file work run without
 * it. Where worker threads are not allowed, take() writes on the calling thread instead.
 */
#include "engine/sdl/RasterDiskCache.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/Workers.h"
#include "engine/prefs/DurableFs.h"
#include "engine/sdl/RasterFile.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Pruning goes a quarter below the bound, so a run that draws a few new sizes does not prune
// again for each.
constexpr double kPruneTo = 0.75;

}  // namespace

RasterDiskCache::RasterDiskCache(std::string dir, size_t maxBytes, size_t maxWaitingBytes)
    : dir_(std::move(dir)), maxBytes_(maxBytes), maxWaitingBytes_(maxWaitingBytes) {
    // The folder is measured in full here; after that store() adjusts bytes_ by the difference
    // each write makes.
    scan(true);
    if (bytes_ > maxBytes_) prune();
}

RasterDiskCache::~RasterDiskCache() {
    {
        std::lock_guard<std::mutex> lock(m_);
        closing_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

namespace {
size_t bytesOf(const SDL_Surface* raster) {
    return size_t(raster->pitch) * size_t(raster->h);
}
}  // namespace

// The raster belongs to the cache from this call on, and is freed whether it is written or
// refused.
bool RasterDiskCache::storeLater(uint64_t key, SDL_Surface* raster, uint32_t format, bool opaque) {
    return raster && take({key, raster, format, opaque, false});
}

void RasterDiskCache::storeLent(uint64_t key, SDL_Surface* view, uint32_t format, bool opaque) {
    if (view) take({key, view, format, opaque, true});
}

bool RasterDiskCache::take(const Job& job) {
    if (!workerThreadsAllowed()) {
        store(job.key, job.raster, job.format, job.opaque);
        SDL_FreeSurface(job.raster);
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(m_);
        size_t size = job.lent ? 0 : bytesOf(job.raster);
        // The first test lets a raster through when nothing is counted as waiting: with a bound of
        // 10 MB, a 16 MB raster is taken by an idle cache, and a 1 MB one right behind it is
        // refused.
        if (waitingBytes_ > 0 && waitingBytes_ + size > maxWaitingBytes_) {
            SDL_FreeSurface(job.raster);
            return false;
        }
        waitingBytes_ += size;
        jobs_.push_back(job);
        // Started with the first job and under the lock, so two callers cannot both start a
        // writer.
        if (!writer_.joinable()) writer_ = std::thread([this] { writeQueued(); });
    }
    wake_.notify_one();
    return true;
}

bool RasterDiskCache::withdraw(const void* pixels) {
    std::lock_guard<std::mutex> lock(m_);
    if (writing_ == pixels) return false;
    auto it = std::find_if(jobs_.begin(), jobs_.end(),
                           [&](const Job& j) { return j.lent && j.raster->pixels == pixels; });
    if (it != jobs_.end()) {
        SDL_FreeSurface(it->raster);
        jobs_.erase(it);
    }
    // Also true when no such job is queued: the write is over or was never accepted, and the
    // pixels may go.
    return true;
}

bool RasterDiskCache::busyWith(const void* pixels) {
    std::lock_guard<std::mutex> lock(m_);
    return writing_ == pixels || std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) {
               return j.lent && j.raster->pixels == pixels;
           });
}

void RasterDiskCache::writeQueued() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
        // An empty queue gets past the wait only when closing, so jobs still queued at destruction
        // are written before the thread ends.
        if (jobs_.empty()) return;
        Job job = jobs_.front();
        jobs_.pop_front();
        // Set under the same lock that took the job off the queue, so withdraw() and busyWith()
        // cannot look in between and find it in neither place.
        writing_ = job.raster->pixels;
        lock.unlock();
        store(job.key, job.raster, job.format, job.opaque);
        size_t size = job.lent ? 0 : bytesOf(job.raster);
        SDL_FreeSurface(job.raster);
        lock.lock();
        // Cleared only after the surface is freed, so once busyWith() turns false the writer no
        // longer touches the lent pixels.
        writing_ = nullptr;
        waitingBytes_ -= size;
    }
}

// The hash becomes part of file names, so it must come out the same in every run, which std::hash
// does not promise.
uint64_t RasterDiskCache::keyOf(const std::string& bytes) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string RasterDiskCache::fileOf(uint64_t key, int w, int h) const {
    return dir_ + "/" + RasterFile::nameOf(key, w, h);
}

SDL_Surface* RasterDiskCache::load(uint64_t key, int w, int h, bool& opaque) {
    std::string file = fileOf(key, w, h);
    SDL_Surface* kept = RasterFile::read(file, w, h, opaque);
    if (!kept) return nullptr;  // not what was written: made again
    markUsed(key, w, h);
    return kept;
}

void RasterDiskCache::markUsed(uint64_t key, int w, int h) {
    std::error_code ec;
    // A failure is ignored: the file merely looks older to prune() and may go sooner.
    fs::last_write_time(fileOf(key, w, h), fs::file_time_type::clock::now(), ec);
}

void RasterDiskCache::store(uint64_t key, const SDL_Surface* raster, uint32_t format, bool opaque) {
    std::string bytes = RasterFile::encode(raster, format, opaque);
    if (bytes.empty()) return;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    std::string file = fileOf(key, raster->w, raster->h);
    // Written aside and renamed, so a run that stops half-way never leaves a torn file.
    std::string tmp = file + ".tmp" + std::to_string(SDL_GetTicks64());
    std::string error;
    int fd = createScratchFile(tmp, error);  // new, so a link planted there is not followed
    std::FILE* out = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!out) {
        if (fd >= 0) ::close(fd);
        fs::remove(tmp, ec);
        return;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose() flushes what is still buffered, so a full disk may show only here. It comes first
    // in the test so that the file is closed even after a short write.
    if (std::fclose(out) != 0 || !written) {
        fs::remove(tmp, ec);
        return;
    }
    // Read before the rename, which replaces a file of the same name.
    size_t replaced = fs::file_size(file, ec);
    if (ec) replaced = 0;
    size_t size = fs::file_size(tmp, ec);
    fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return;
    }
    size_t before = bytes_;
    // With 100 bytes counted, 30 replaced and 50 written, this gives 120. The min() keeps the
    // unsigned subtraction from wrapping when the count is smaller than the replaced file.
    bytes_ = before - std::min(before, replaced) + size;
    if (bytes_ > maxBytes_) prune();
}

void RasterDiskCache::scan(bool dropOld) {
    bytes_ = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        fs::path extension = it->path().extension();
        if (dropOld && (extension == ".bmp" || extension == ".png")) {
            fs::remove(it->path(), ec);
            continue;
        }
        if (extension == RasterFile::kExtension) bytes_ += it->file_size(ec);
    }
}

void RasterDiskCache::prune() {
    struct Kept {
        fs::path path;
        fs::file_time_type used;
        size_t size;
    };
    std::vector<Kept> kept;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        // Scratch files end in ".tmp" and a number, so they are passed over here.
        if (it->path().extension() != RasterFile::kExtension) continue;
        kept.push_back({it->path(), it->last_write_time(ec), size_t(it->file_size(ec))});
    }
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return a.used < b.used; });
    size_t total = 0;
    for (auto& k : kept) total += k.size;
    // With a bound of 100 MB, the files used longest ago go until at most 75 MB are left.
    size_t goal = size_t(double(maxBytes_) * kPruneTo);
    for (auto& k : kept) {
        if (total <= goal) break;
        // A file that cannot be removed stays in the total, as it still takes up room.
        if (fs::remove(k.path, ec)) total -= k.size;
    }
    bytes_ = total;
}

}  // namespace eng
