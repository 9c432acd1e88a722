#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class GameObject;

// Delayed calls and routines on the scaled clock, each owned by an object and cancelled with it.
class Scheduler {
public:
    void callLater(GameObject* owner, double due, std::function<void()> fn);
    // step returns the seconds until it runs again; a negative value ends the routine.
    void startRoutine(GameObject* owner, double due, std::function<float()> step);
    void cancel(const GameObject* owner);
    void clear() { entries_.clear(); }
    // Runs everything due at `now`, earliest first; calls queued meanwhile for `now` run too.
    void run(double now);
    size_t pending() const { return entries_.size(); }

private:
    struct Entry {
        GameObject* owner;
        double due;
        uint64_t seq;
        std::function<void()> call;
        std::function<float()> routine;
    };
    std::vector<Entry> entries_;
    uint64_t seq_ = 0;
};

}  // namespace eng
