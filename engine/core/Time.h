#pragma once
#include <cstdint>

namespace eng {

// The frame clock. Everything that counts down or moves uses `delta`, which the global
// time scale slows; delayed calls and routines run on `now`, the same scaled clock.
struct Time {
    float delta = 0;          // scaled seconds since the previous frame
    float unscaledDelta = 0;  // real seconds since the previous frame
    float scale = 1;          // global time scale
    double now = 0;           // scaled seconds since start
    double unscaledNow = 0;
    uint64_t frame = 0;

    void advance(float realSeconds) {
        unscaledDelta = realSeconds;
        delta = realSeconds * scale;
        now += delta;
        unscaledNow += realSeconds;
        ++frame;
    }
};

}  // namespace eng
