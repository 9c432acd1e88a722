#pragma once
#include <string>

#include "game/services/DeviceClock.h"

// "2025-03-01T14:05:09+01:00": the local date and time of t with its offset from UTC, so the
// text names one instant even across a change of time zone or daylight saving.
std::string isoLocalTime(DeviceClock::TimePoint t);
