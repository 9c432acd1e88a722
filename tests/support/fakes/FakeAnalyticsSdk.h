#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "game/services/AnalyticsSdk.h"

// An analytics service that keeps every event; the test answers the dependency check itself,
// from any thread.
class FakeAnalyticsSdk : public AnalyticsSdk {
public:
    struct Event {
        std::string name, parameter;
        int32_t value;
        bool operator==(const Event&) const = default;
    };

    std::vector<Event> events;
    bool collecting = false;
    // Called as each event arrives, to see what else had happened by then.
    std::function<void(const Event&)> onEvent;

    void checkAndFixDependencies(std::function<void(DependencyStatus)> answer) override {
        std::lock_guard<std::mutex> lock(m_);
        ++checks_;
        answer_ = std::move(answer);
    }
    void setCollectionEnabled(bool enabled) override { collecting = enabled; }
    void logEvent(const std::string& name, const std::string& parameter, int32_t value) override {
        events.push_back({name, parameter, value});
        if (onEvent) onEvent(events.back());
    }

    int checks() const {
        std::lock_guard<std::mutex> lock(m_);
        return checks_;
    }
    void answer(DependencyStatus s) {
        std::function<void(DependencyStatus)> a;
        {
            std::lock_guard<std::mutex> lock(m_);
            a = answer_;
        }
        if (a) a(s);
    }

private:
    mutable std::mutex m_;
    int checks_ = 0;
    std::function<void(DependencyStatus)> answer_;
};
