/*
 * A one-shot ad on the unscaled clock: load() fixes the ready time once, isLoaded() compares with
 * it, and show() spends the object, so a further ad needs a new one.
 */
#include "game/services/desktop/DesktopInterstitialAd.h"

#include "engine/runtime/Engine.h"
#include "game/services/desktop/AdOverlay.h"
#include "game/services/desktop/DesktopAdTiming.h"

void DesktopInterstitialAd::load() {
    if (requested_) return;
    requested_ = true;
    readyAt_ = engine_.time().unscaledNow + DesktopAdTiming::LOAD_SECONDS;
}

bool DesktopInterstitialAd::isLoaded() const {
    return requested_ && !shown_ && engine_.time().unscaledNow >= readyAt_;
}

void DesktopInterstitialAd::show() {
    if (!isLoaded()) return;
    shown_ = true;
    AdOverlay::open(engine_, AdOverlay::INTERSTITIAL, 0, {});
}
