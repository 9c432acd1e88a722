/*
 * Records named moments during start-up and turns them into text when the first frame is out. The
 * state is static and so shared by the whole process; marks count only between begin() and
 * finish().
 */
#include "engine/runtime/StartupTrace.h"

#include <cstdio>

namespace eng {

bool StartupTrace::active_ = false;
StartupTrace::Clock::time_point StartupTrace::start_;
std::vector<StartupTrace::Mark> StartupTrace::marks_;

void StartupTrace::begin(Clock::time_point start) {
    active_ = true;
    start_ = start;
    marks_.clear();
    // Keeps the first 64 marks from reallocating the list in the middle of the timing.
    marks_.reserve(64);
}

bool StartupTrace::active() {
    return active_;
}

void StartupTrace::mark(std::string_view what) {
    if (active_) marks_.push_back({std::string(what), Clock::now()});
}

std::string StartupTrace::finish() {
    if (!active_) return {};
    Clock::time_point end = Clock::now();
    active_ = false;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    std::string out;
    char line[160];
    Clock::time_point last = start_;
    for (const Mark& m : marks_) {
        // Marks at 10 and 25 ms after the start give took_ms 10 and 15.
        std::snprintf(line, sizeof line, "start %s at_ms=%.2f took_ms=%.2f\n", m.what.c_str(),
                      ms(start_, m.at), ms(last, m.at));
        out += line;
        last = m.at;
    }
    std::snprintf(line, sizeof line, "first frame presented %.1f ms after main()\n",
                  ms(start_, end));
    out += line;
    marks_.clear();
    return out;
}

}  // namespace eng
