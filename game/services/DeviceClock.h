#pragma once
#include <chrono>

// The device's date and time. The player may set it back or forward at any moment, so two
// readings can be less far apart than the time that really passed, or even reversed.
class DeviceClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~DeviceClock() = default;
    virtual TimePoint now() const = 0;
};
