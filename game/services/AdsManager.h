#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ClassRegistry.h"
#include "game/services/AdsSettings.h"
#include "game/services/DeviceClock.h"

class AdsSdk;
class BannerAd;
class InterstitialAd;
class RewardedVideoAd;

// The ad scheduler: the banner of level screens, interstitials held back by a minimum gap, and
// rewarded videos. One per run, kept across screens; a copy a later screen brings removes
// itself. Without readable ad settings it plays on with no ads at all.
class AdsManager : public eng::Behaviour {
public:
    // Set when a rewarded video has earned its reward, from whichever thread the SDK reports on;
    // the level header takes it with takeReward() and grants the reward.
    static std::atomic<bool> isRewardsAds;

    // Exactly "android" (case-sensitive) picks the Android interstitial and rewarded units;
    // anything else the iOS ones.
    std::string os = "android";
    // The minimum gap between interstitials, in seconds; the settings' delay from the start on.
    int32_t timeBetweenShowAds = 180;

    static AdsManager* Instance() { return _instance; }
    // Clears the reward flag and tells whether it was set: a reward is granted once, even when
    // the SDK sets the flag again meanwhile.
    static bool takeReward() { return isRewardsAds.exchange(false); }

    AdsManager();
    ~AdsManager() override;

    static void describe(eng::ClassBuilder<AdsManager>& c);
    static void reset();

    void showBanner();
    void hideBanner();
    void showFullAds();
    bool showRewardAdsVideo();
    bool isHaveReward() const;
    void RequestBanner();

    // What the manager runs on; empty without settings.
    const std::optional<AdsSettings>& settings() const { return settings_; }
    DeviceClock::TimePoint lastTimeShowAds() const { return lastTimeShowAds_; }

    void onCreate() override;
    void onStart() override;
    void onFrame(float dt) override;
    void onDestroy() override;

private:
    void loadSettings();
    void requestFullAdmob();
    void requestRewardBasedVideo();
    static void RewardBasedVideo_OnAdRewarded();
    static void HandleRewardBasedVideoClosed();
    static void HandleRewardBasedVideoFailedToLoad();

    static AdsManager* _instance;
    // Posted by the close callback; the next frame requests the next video.
    static std::atomic<bool> isRewardClosed;

    std::optional<AdsSettings> settings_;
    std::shared_ptr<AdsSdk> sdk_;
    std::shared_ptr<DeviceClock> clock_;
    std::unique_ptr<InterstitialAd> interstitial;
    RewardedVideoAd* rewardBasedVideo = nullptr;
    std::unique_ptr<BannerAd> bannerView;
    DeviceClock::TimePoint lastTimeShowAds_;
};
