#include "engine/headless/HeadlessPlatform.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define QZ_POPULATED_TARGET 1
#endif

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Enough for any test to look back on, without growing through a long scripted run.
constexpr size_t kUrlsKept = 64;

constexpr uint32_t kTargetFormat = SDL_PIXELFORMAT_ARGB8888;

}  // namespace

// The first frame writes every pixel of the target. SDL would zero fresh memory and take a page
// fault a page doing so; asking the kernel for all the pages at once, already zeroed, takes a
// third less time, which at phone sizes is a millisecond of the start.
SDL_Surface* HeadlessPlatform::makeTarget(int width, int height) {
#ifdef QZ_POPULATED_TARGET
    const size_t bytes = size_t(width) * size_t(height) * 4;
    void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (pixels != MAP_FAILED) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, kTargetFormat);
        if (surface) {
            targetPixels_ = pixels;
            targetBytes_ = bytes;
            return surface;
        }
        munmap(pixels, bytes);
    }
#endif
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTargetFormat);
}

void HeadlessPlatform::freeTarget() {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
#ifdef QZ_POPULATED_TARGET
    if (targetPixels_) munmap(targetPixels_, targetBytes_);
#endif
    targetPixels_ = nullptr;
}

HeadlessPlatform::HeadlessPlatform(int width, int height, std::string fontDir,
                                   SdlRendererLimits limits) {
    surface_ = makeTarget(std::max(1, width), std::max(1, height));
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        std::string why = SDL_GetError();
        freeTarget();
        throw std::runtime_error("Could not create the off-screen renderer: " + why);
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_, std::move(fontDir), limits);
}

HeadlessPlatform::~HeadlessPlatform() {
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    freeTarget();
}

bool HeadlessPlatform::pollEvents(std::vector<PointerEvent>& out) {
    // Once a frame: the silent voices move on as real ones would, so one-shots end.
    audio_.advance(frameSeconds());
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
    return !quit_;
}

void HeadlessPlatform::inject(const PointerEvent& event) {
    pending_.push_back(event);
}

void HeadlessPlatform::openUrl(const std::string& url) {
    log("Open URL: " + url);
    if (urls_.size() == kUrlsKept) urls_.erase(urls_.begin());
    urls_.push_back(url);
}

}  // namespace eng
