#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "game/services/RewardedVideoAd.h"

// The fake SDK's one rewarded video. The test says when it has loaded and plays the SDK's part
// in the callbacks, from any thread it likes.
class FakeRewardedVideoAd : public RewardedVideoAd {
public:
    std::atomic<bool> loaded{false};
    std::atomic<int> shows{0};

    void load(const std::string& adUnit) override {
        std::lock_guard<std::mutex> lock(m_);
        loads_.push_back(adUnit);
    }
    bool isLoaded() const override { return loaded; }
    void show() override {
        ++shows;
        loaded = false;
    }
    void setEvents(RewardedVideoEvents events) override {
        std::lock_guard<std::mutex> lock(m_);
        events_ = std::move(events);
    }

    std::vector<std::string> loads() const {
        std::lock_guard<std::mutex> lock(m_);
        return loads_;
    }
    bool listening() const {
        std::lock_guard<std::mutex> lock(m_);
        return bool(events_.rewarded);
    }
    // The SDK's side: the video played to its end, then was closed; or closed early.
    void fireRewarded() { fire(&RewardedVideoEvents::rewarded); }
    void fireClosed() { fire(&RewardedVideoEvents::closed); }
    void fireFailedToLoad() { fire(&RewardedVideoEvents::failedToLoad); }

private:
    void fire(std::function<void()> RewardedVideoEvents::*which) {
        std::function<void()> call;
        {
            std::lock_guard<std::mutex> lock(m_);
            call = events_.*which;
        }
        if (call) call();
    }

    mutable std::mutex m_;
    RewardedVideoEvents events_;
    std::vector<std::string> loads_;
};
