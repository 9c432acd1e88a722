#include "game/services/OptionalManagers.h"

#include "game/services/AdsManager.h"

bool OptionalManagers::hasAdsManager() {
    return AdsManager::Instance() != nullptr;
}

void OptionalManagers::showBanner() {
    if (auto* ads = AdsManager::Instance()) ads->showBanner();
}

void OptionalManagers::hideBanner() {
    if (auto* ads = AdsManager::Instance()) ads->hideBanner();
}

void OptionalManagers::showFullAds() {
    if (auto* ads = AdsManager::Instance()) ads->showFullAds();
}

bool OptionalManagers::showRewardAdsVideo() {
    auto* ads = AdsManager::Instance();
    return ads && ads->showRewardAdsVideo();
}

// The flag is static: a reward reported after its screen closed waits for the next header.
bool OptionalManagers::takeReward() {
    return AdsManager::takeReward();
}
