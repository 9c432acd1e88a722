#include "game/services/IsoLocalTime.h"

#include <ctime>

std::string isoLocalTime(DeviceClock::TimePoint t) {
    std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&secs, &local);
    char text[40];
    size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    // strftime gives "+0100"; ISO 8601's extended form that the date uses wants "+01:00".
    if (n < 5) return std::string(text, n);
    return std::string(text, n - 2) + ":" + std::string(text + n - 2, 2);
}
