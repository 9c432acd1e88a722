/*
 * One video served repeatedly: show() clears the request, so the next load() starts a new wait,
 * while a load() during a wait or with a video ready changes nothing.
 */
#include "game/services/desktop/DesktopRewardedVideoAd.h"

#include "engine/runtime/Engine.h"
#include "game/services/desktop/AdOverlay.h"
#include "game/services/desktop/DesktopAdTiming.h"

void DesktopRewardedVideoAd::load(const std::string&) {
    if (requested_) return;
    requested_ = true;
    readyAt_ = engine_.time().unscaledNow + DesktopAdTiming::LOAD_SECONDS;
}

bool DesktopRewardedVideoAd::isLoaded() const {
    return requested_ && engine_.time().unscaledNow >= readyAt_;
}

void DesktopRewardedVideoAd::show() {
    if (!isLoaded()) return;
    requested_ = false;
    AdOverlay::open(engine_, AdOverlay::REWARDED, DesktopAdTiming::VIDEO_SECONDS, events_);
}
