#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/NullAudioDevice.h"
#include "engine/runtime/Platform.h"
#include "engine/sdl/SdlRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

// A platform without a display or a sound card: frames are drawn by SDL's software renderer
// into a surface (the same picture a window shows), time moves 1/60 s per frame, and pointer
// events come from inject(). For tests, screenshots and scripted runs.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(int width = 1280, int height = 720,
                              std::string fontDir = kSystemFontDir, SdlRendererLimits limits = {});
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    bool pollEvents(std::vector<PointerEvent>& out) override;
    Renderer& renderer() override { return *renderer_; }
    AudioDevice& audio() override { return audio_; }
    double frameSeconds() override { return 1.0 / 60.0; }
    void openUrl(const std::string& url) override;
    bool drawsEveryFrame() const override { return false; }

    // Queued for the next pollEvents().
    void inject(const PointerEvent& event);
    // Makes the next pollEvents() report that the user asked to quit.
    void requestQuit() { quit_ = true; }
    // The most recent URLs, oldest first.
    const std::vector<std::string>& openedUrls() const { return urls_; }
    SdlRenderer& sdlRenderer() { return *renderer_; }
    NullAudioDevice& nullAudio() { return audio_; }

private:
    SDL_Surface* makeTarget(int width, int height);
    void freeTarget();

    SDL_Surface* surface_ = nullptr;
    void* targetPixels_ = nullptr;  // when the target's pixels are the platform's own
    size_t targetBytes_ = 0;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    NullAudioDevice audio_;
    std::vector<PointerEvent> pending_;
    std::vector<std::string> urls_;
    bool quit_ = false;
};

}  // namespace eng
