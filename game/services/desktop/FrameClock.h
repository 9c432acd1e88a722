#pragma once
#include "game/services/DeviceClock.h"

namespace eng {
class Engine;
}

// The device clock of a headless run: the wall clock at the start plus the real time the
// engine's frames have counted. A scripted run steps 1/60 s a frame, far faster than the wall
// clock, and its ads and stamps should see the time it plays through.
class FrameClock : public DeviceClock {
public:
    explicit FrameClock(eng::Engine& engine);
    TimePoint now() const override;

private:
    eng::Engine& engine_;
    TimePoint start_;
    double startSeconds_;
};
