#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Where a start spends its time on the way to the first frame: steps mark themselves as they
// finish, and the trace is printed once the first frame is out. Marks cost nothing until a
// trace is begun, and stop once it is printed, so they can stay in code every frame runs.
class StartupTrace {
public:
    using Clock = std::chrono::steady_clock;

    // Starts a trace whose times count from `start` (the top of main()).
    static void begin(Clock::time_point start);
    static bool active();
    // Records that the step `what` ended now.
    static void mark(std::string_view what);
    // Closes the trace: one "start <step> at_ms=<t> took_ms=<d>" line a mark, then
    // "first frame presented <t> ms after main()". Empty when no trace was begun.
    static std::string finish();

private:
    struct Mark {
        std::string what;
        Clock::time_point at;
    };
    static bool active_;
    static Clock::time_point start_;
    static std::vector<Mark> marks_;
};

}  // namespace eng
