/*
 * Joins SDL's window, renderer, input, clock and sound into one platform object. The constructor
 * brings them up in order of dependence, falling back to software drawing and to silence, and the
 * destructor releases sound and renderer before the window. pollEvents() drains SDL's queue
 * through translate(), which turns mouse and touch into Down, Move and Up events in render-target
 * pixels and notes a request to quit. frameSeconds() measures the time since its previous call.
 */
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/headless/NullAudioDevice.h"
#include "engine/sdl/SdlAudioDevice.h"

namespace eng {
namespace {

constexpr double kLongestFrame = 0.1;
constexpr double kFirstFrame = 1.0 / 60.0;
// Counted by SDL, so a second platform (a test's next fixture) does not pull SDL from under
// one that still lives.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
#ifdef __EMSCRIPTEN__
// A phone's browser counts several pixels to a page pixel: the canvas gets them all.
constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#else
constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE;
#endif

}  // namespace

SdlPlatform::SdlPlatform(int width, int height, std::string fontDir)
    : urlOpener_([](const char* url) { return SDL_OpenURL(url); }) {
    if (SDL_InitSubSystem(kSubsystems) != 0)
        throw std::runtime_error(std::string("Could not start SDL: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    window_ = SDL_CreateWindow("Quizzlo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, width), std::max(1, height), kWindowFlags);
    if (!window_) {
        // The reason is copied first, as the cleanup may overwrite SDL's error. The destructor
        // does not run when the constructor throws, so SDL is given back by hand.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(kSubsystems);
        throw std::runtime_error("Could not open the window: " + why);
    }
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    accelerated_ = sdl_ != nullptr;
    if (!sdl_) {
        log(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(kSubsystems);
        throw std::runtime_error("Could not create a renderer: " + why);
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_, std::move(fontDir));

    std::string error;
    // The mixer opens once per process, so a second platform alive beside one with sound lands in
    // the silent branch.
    if (auto device = SdlAudioDevice::open(error)) {
        audio_ = std::move(device);
        hasSound_ = true;
    } else {
        log(error + "; playing silently");
        audio_ = std::make_unique<NullAudioDevice>();
    }
    lastTick_ = SDL_GetPerformanceCounter();
}

SdlPlatform::~SdlPlatform() {
    audio_.reset();
    // The renderer's textures belong to sdl_, so they go before it; left to the members' own
    // destruction they would outlive it.
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

// Appends to out without clearing it. Nothing resets quit_, so once it is set later calls return
// false too.
bool SdlPlatform::pollEvents(std::vector<PointerEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event, out);
    return !quit_;
}

// If a 1280-wide window has 2560 pixels across, x = 100 becomes 200. A window with no size leaves
// the point as it is rather than dividing by zero.
Vec2 SdlPlatform::windowToTarget(float x, float y) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &pw, &ph);
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * float(pw) / float(ww), y * float(ph) / float(wh)};
}

void SdlPlatform::translate(const SDL_Event& e, std::vector<PointerEvent>& out) {
    using Type = PointerEvent::Type;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE) quit_ = true;
            break;
        // Touches arrive twice, as fingers and as a made-up mouse; only the fingers count.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Drops a press while already pressed and a release without a press, so mouse Down and
            // Up events alternate.
            if ((e.type == SDL_MOUSEBUTTONDOWN) == mouseDown_) break;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            out.push_back({mouseDown_ ? Type::Down : Type::Up,
                           windowToTarget(float(e.button.x), float(e.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            out.push_back({Type::Move, windowToTarget(float(e.motion.x), float(e.motion.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: touches SDL makes up from the mouse, which the mouse cases already
            // handle.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            if (e.type == SDL_FINGERDOWN) {
                // The first finger down owns the pointer until it lifts; another's press, moves
                // and release are ignored meanwhile.
                if (fingerDown_) break;
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
            } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
                break;
            }
            // Finger positions come as fractions of the window, so 0.5 across a 2560-pixel target
            // is 1280.
            int pw = 0, ph = 0;
            SDL_GetRendererOutputSize(sdl_, &pw, &ph);
            Type type = e.type == SDL_FINGERDOWN ? Type::Down
                        : e.type == SDL_FINGERUP ? Type::Up
                                                 : Type::Move;
            if (type == Type::Up) fingerDown_ = false;
            out.push_back({type, Vec2{e.tfinger.x * float(pw), e.tfinger.y * float(ph)}});
            break;
        }
        default:
            break;
    }
}

double SdlPlatform::frameSeconds() {
    uint64_t now = SDL_GetPerformanceCounter();
    // The first frame shows the screen as a nominal frame after it opened, as a headless run
    // does, not as far on as the start took: its rasters are then the ones that ship.
    if (firstFrame_) {
        firstFrame_ = false;
        lastTick_ = now;
        return kFirstFrame;
    }
    double seconds = double(now - lastTick_) / double(SDL_GetPerformanceFrequency());
    // Time over the limit is dropped, not carried over: after a 0.25 s stall this returns 0.1 and
    // the next call counts from now.
    lastTick_ = now;
    return std::clamp(seconds, 0.0, kLongestFrame);
}

void SdlPlatform::openUrl(const std::string& url) {
    log("Open URL: " + url);
    // A failure is logged and goes no further; the caller is not told.
    if (urlOpener_(url.c_str()) != 0) log("Could not open " + url + ": " + SDL_GetError());
}

}  // namespace eng
