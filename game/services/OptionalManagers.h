#pragma once

// The screens' one way to the long-lived ad scheduler, which a screen may lack. Every call is
// skipped when there is no scheduler, exactly as on a screen without one.
class OptionalManagers {
public:
    static bool hasAdsManager();
    // The banner at the bottom of level screens.
    static void showBanner();
    static void hideBanner();
    // An interstitial, shown only when the scheduler's interval allows; returns at once.
    static void showFullAds();
    // True when a rewarded video is being shown; false when none is ready or there is no
    // scheduler.
    static bool showRewardAdsVideo();
    // Clears the rewarded-video flag and tells whether it was set, so a reward is granted once.
    static bool takeReward();
};
