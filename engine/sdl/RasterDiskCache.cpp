#include "engine/sdl/RasterDiskCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/prefs/DurableFs.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Pruning goes a quarter below the bound, so a run that draws a few new sizes does not prune
// again for each.
constexpr double kPruneTo = 0.75;

}  // namespace

RasterDiskCache::RasterDiskCache(std::string dir, size_t maxBytes)
    : dir_(std::move(dir)), maxBytes_(maxBytes) {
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

void RasterDiskCache::storeLater(uint64_t key, int w, int h, SDL_Surface* raster) {
    if (!raster) return;
    {
        std::lock_guard<std::mutex> lock(m_);
        jobs_.push_back({key, w, h, raster});
        if (!writer_.joinable()) {
            // SDL_image sets up its PNG support on first use, unguarded: done here, once.
            IMG_Init(IMG_INIT_PNG);
            writer_ = std::thread([this] { writeQueued(); });
        }
    }
    wake_.notify_one();
}

void RasterDiskCache::writeQueued() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        Job job = jobs_.front();
        jobs_.pop_front();
        lock.unlock();
        store(job.key, job.w, job.h, job.raster);
        SDL_FreeSurface(job.raster);
        lock.lock();
    }
}

uint64_t RasterDiskCache::keyOf(const std::string& bytes) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string RasterDiskCache::fileOf(uint64_t key, int w, int h) const {
    char name[64];
    std::snprintf(name, sizeof name, "/%016llx-%dx%d.png", static_cast<unsigned long long>(key), w,
                  h);
    return dir_ + name;
}

SDL_Surface* RasterDiskCache::load(uint64_t key, int w, int h) {
    std::string file = fileOf(key, w, h);
    // Read through the store's reader, which takes regular files only: a pipe or a device
    // planted under a cache name never blocks the draw.
    std::string bytes, error;
    if (readWholeFile(file, bytes, error) != ReadStatus::Ok) return nullptr;
    SDL_Surface* kept = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!kept) return nullptr;
    if (kept->w != w || kept->h != h || kept->format->Amask == 0) {
        SDL_FreeSurface(kept);  // not what was written: make it again
        return nullptr;
    }
    std::error_code ec;
    fs::last_write_time(file, fs::file_time_type::clock::now(), ec);
    return kept;
}

void RasterDiskCache::store(uint64_t key, int w, int h, SDL_Surface* raster) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    std::string file = fileOf(key, w, h);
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
    if (IMG_SavePNG_RW(raster, SDL_RWFromFP(out, SDL_TRUE), 1) != 0) {
        fs::remove(tmp, ec);
        return;
    }
    size_t replaced = fs::file_size(file, ec);
    if (ec) replaced = 0;
    size_t size = fs::file_size(tmp, ec);
    fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return;
    }
    size_t before = bytes_;
    bytes_ = before - std::min(before, replaced) + size;
    if (bytes_ > maxBytes_) prune();
}

void RasterDiskCache::scan(bool dropOld) {
    bytes_ = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (dropOld && it->path().extension() == ".bmp") {
            fs::remove(it->path(), ec);
            continue;
        }
        if (it->path().extension() == ".png") bytes_ += it->file_size(ec);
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
        if (it->path().extension() != ".png") continue;
        kept.push_back({it->path(), it->last_write_time(ec), size_t(it->file_size(ec))});
    }
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return a.used < b.used; });
    size_t total = 0;
    for (auto& k : kept) total += k.size;
    size_t goal = size_t(double(maxBytes_) * kPruneTo);
    for (auto& k : kept) {
        if (total <= goal) break;
        if (fs::remove(k.path, ec)) total -= k.size;
    }
    bytes_ = total;
}

}  // namespace eng
