#include "engine/headless/HeadlessPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Enough for any test to look back on, without growing through a long scripted run.
constexpr size_t kUrlsKept = 64;

}  // namespace

HeadlessPlatform::HeadlessPlatform(int width, int height, std::string fontDir,
                                   SdlRendererLimits limits) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        std::string why = SDL_GetError();
        if (surface_) SDL_FreeSurface(surface_);
        throw std::runtime_error("Could not create the off-screen renderer: " + why);
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_, std::move(fontDir), limits);
}

HeadlessPlatform::~HeadlessPlatform() {
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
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
