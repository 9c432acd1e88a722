#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Platform.h"
#include "engine/sdl/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

// The real machine: a resizable window titled "Quizzlo" with a vsynced renderer (software if
// there is no accelerated one), the mouse or the first finger as the pointer, the wall clock,
// the system browser, and SDL_mixer sound (silence when there is no output).
class SdlPlatform : public Platform {
public:
    // Throws std::runtime_error when there is no window to be had.
    explicit SdlPlatform(int width = 1280, int height = 720, std::string fontDir = kSystemFontDir);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool pollEvents(std::vector<PointerEvent>& out) override;
    Renderer& renderer() override { return *renderer_; }
    AudioDevice& audio() override { return *audio_; }
    // Clamped to 0.1 s, so a stall (a dragged window, a breakpoint) is not one huge step.
    double frameSeconds() override;
    // Logs the address and hands it to the system's way of opening links (SDL_OpenURL).
    void openUrl(const std::string& url) override;
    bool drawsEveryFrame() const override { return true; }

    // What opens a link: SDL_OpenURL unless a test puts something else in; 0 on success.
    using UrlOpener = int (*)(const char* url);
    void setUrlOpener(UrlOpener opener) { urlOpener_ = opener; }

    SdlRenderer& sdlRenderer() { return *renderer_; }
    bool hasSound() const { return hasSound_; }
    bool accelerated() const { return accelerated_; }

private:
    void translate(const SDL_Event& event, std::vector<PointerEvent>& out);
    Vec2 windowToTarget(float x, float y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<AudioDevice> audio_;
    bool hasSound_ = false;
    bool accelerated_ = false;
    bool quit_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    int64_t finger_ = 0;
    uint64_t lastTick_ = 0;
    bool firstFrame_ = true;
    UrlOpener urlOpener_;
};

}  // namespace eng
