#pragma once
#include "game/services/DeviceClock.h"

// The machine's own clock.
class SystemClock : public DeviceClock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
};
