#pragma once
#include "game/services/AdsSdk.h"
#include "game/services/desktop/DesktopRewardedVideoAd.h"

namespace eng {
class Engine;
}

// Ads on the desktop: each loads after a short simulated delay and shows as a full-screen
// overlay over the game that the player closes; the banner is a strip along the bottom.
class DesktopAdsSdk : public AdsSdk {
public:
    explicit DesktopAdsSdk(eng::Engine& engine) : engine_(engine), rewarded_(engine) {}

    void initialize(const std::string& applicationId) override { applicationId_ = applicationId; }
    std::unique_ptr<BannerAd> createBanner(const std::string& adUnit) override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnit) override;
    RewardedVideoAd& rewardedVideo() override { return rewarded_; }

    const std::string& applicationId() const { return applicationId_; }

private:
    eng::Engine& engine_;
    DesktopRewardedVideoAd rewarded_;
    std::string applicationId_;
};
