/*
 * Makes the desktop ads on demand: each call returns a new object tied to the same engine, and the
 * ad unit is ignored.
 */
#include "game/services/desktop/DesktopAdsSdk.h"

#include "game/services/desktop/DesktopBannerAd.h"
#include "game/services/desktop/DesktopInterstitialAd.h"

std::unique_ptr<BannerAd> DesktopAdsSdk::createBanner(const std::string&) {
    return std::make_unique<DesktopBannerAd>(engine_);
}

std::unique_ptr<InterstitialAd> DesktopAdsSdk::createInterstitial(const std::string&) {
    return std::make_unique<DesktopInterstitialAd>(engine_);
}
