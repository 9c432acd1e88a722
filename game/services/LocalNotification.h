#pragma once
#include <array>
#include <string>

#include "game/services/DeviceClock.h"

// One scheduled local notification. Only these properties are ever set: no auto-cancel on
// tap, no repeat, no group, no badge, no intent data.
struct LocalNotification {
    std::string title, text;
    std::string smallIcon, largeIcon;        // icon resources registered with the service
    std::array<float, 4> color{1, 1, 1, 1};  // accent colour, r g b a in 0..1
    DeviceClock::TimePoint fireTime;
};
