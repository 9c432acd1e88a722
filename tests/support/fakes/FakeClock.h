#pragma once
#include <chrono>

#include "game/services/DeviceClock.h"

// A device clock that stands still until a test moves it, forward or back.
class FakeClock : public DeviceClock {
public:
    TimePoint t = TimePoint(std::chrono::hours(24 * 365 * 55));

    TimePoint now() const override { return t; }
    void advance(double seconds) {
        t +=
            std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
    }
};
