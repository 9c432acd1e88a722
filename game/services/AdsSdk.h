#pragma once
#include <memory>
#include <string>

#include "game/services/BannerAd.h"
#include "game/services/InterstitialAd.h"
#include "game/services/RewardedVideoAd.h"

// What the game needs of an advertising SDK. Every request the game makes is empty: no
// keywords, no test devices, no targeting, so a load takes only the ad unit.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual void initialize(const std::string& applicationId) = 0;
    virtual std::unique_ptr<BannerAd> createBanner(const std::string& adUnit) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnit) = 0;
    virtual RewardedVideoAd& rewardedVideo() = 0;
};
