#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Input.h"
#include "engine/render/Renderer.h"

namespace eng {

// What the engine needs from the machine it runs on. Backends live in engine/sdl and
// engine/headless; nothing above the engine sees which one it got.
class Platform {
public:
    virtual ~Platform() = default;
    // Appends the pointer events since the last call; false once the user asked to quit.
    virtual bool pollEvents(std::vector<PointerEvent>& out) = 0;
    virtual Renderer& renderer() = 0;
    virtual AudioDevice& audio() = 0;
    // Seconds since the previous frame, as the backend measures them.
    virtual double frameSeconds() = 0;
    virtual void openUrl(const std::string& url) = 0;
    // Headless backends draw only the frames that something asks to see.
    virtual bool drawsEveryFrame() const = 0;
};

}  // namespace eng
