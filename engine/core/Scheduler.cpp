#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

void Scheduler::callLater(GameObject* owner, double due, std::function<void()> fn) {
    entries_.push_back({owner, due, seq_++, std::move(fn), nullptr});
}

void Scheduler::startRoutine(GameObject* owner, double due, std::function<float()> step) {
    entries_.push_back({owner, due, seq_++, nullptr, std::move(step)});
}

void Scheduler::cancel(const GameObject* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
}

void Scheduler::run(double now) {
    // Bounded so a routine that keeps asking for a wait of 0 cannot hang the frame.
    for (int guard = 0; guard < 10000; ++guard) {
        auto it = std::min_element(entries_.begin(), entries_.end(), [](auto& a, auto& b) {
            return a.due < b.due || (a.due == b.due && a.seq < b.seq);
        });
        if (it == entries_.end() || it->due > now) return;
        Entry e = std::move(*it);
        entries_.erase(it);
        if (e.owner && !e.owner->alive()) continue;
        if (e.call) {
            e.call();
        } else if (e.routine) {
            float wait = e.routine();
            // A wait of 0 means the next frame, not again in this one.
            double due = wait > 0 ? e.due + wait : now + 1e-9;
            if (wait >= 0 && (!e.owner || e.owner->alive()))
                entries_.push_back({e.owner, due, seq_++, nullptr, std::move(e.routine)});
        }
    }
}

}  // namespace eng
