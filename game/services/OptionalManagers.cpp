#include "game/services/OptionalManagers.h"

// No ad scheduler exists yet, so there is nobody to ask: each request is skipped, exactly as
// on a screen without the scheduler.
bool OptionalManagers::hasAdsManager() { return false; }

void OptionalManagers::showBanner() {}

void OptionalManagers::showFullAds() {}
