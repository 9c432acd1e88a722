#pragma once
#include "game/services/RewardedVideoAd.h"

namespace eng {
class Engine;
}

// The desktop's one rewarded video: loaded a moment after load(), shown as the
// "Prefabs/AdRewarded" overlay, which earns the reward only when watched to its end.
class DesktopRewardedVideoAd : public RewardedVideoAd {
public:
    explicit DesktopRewardedVideoAd(eng::Engine& engine) : engine_(engine) {}

    void load(const std::string& adUnit) override;
    bool isLoaded() const override;
    void show() override;
    void setEvents(RewardedVideoEvents events) override { events_ = std::move(events); }

private:
    eng::Engine& engine_;
    RewardedVideoEvents events_;
    bool requested_ = false;
    double readyAt_ = 0;
};
