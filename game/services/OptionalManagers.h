#pragma once

// The screens' one way to the long-lived ad scheduler, which a screen may lack. Every call is
// skipped when there is no scheduler; none is part of the game yet, so for now every screen
// finds none. When the scheduler joins, only OptionalManagers.cpp changes.
class OptionalManagers {
public:
    static bool hasAdsManager();
    // The banner at the bottom of level screens.
    static void showBanner();
    // An interstitial, shown only when the scheduler's interval allows; returns at once.
    static void showFullAds();
};
