#include "game/services/desktop/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/GameSettings.h"

void AdOverlay::describe(eng::ClassBuilder<AdOverlay>& c) {
    c.field("mTextCountdown", &AdOverlay::mTextCountdown)
        .field("mTextCaption", &AdOverlay::mTextCaption)
        .field("mProgressFill", &AdOverlay::mProgressFill)
        .field("mVideoBall", &AdOverlay::mVideoBall)
        .field("arrBallPath", &AdOverlay::arrBallPath)
        .handler("btnCloseAd", &AdOverlay::btnCloseAd)
        .handler("btnOpenAdvertiser", &AdOverlay::btnOpenAdvertiser)
        .usesPrefab(INTERSTITIAL)
        .usesPrefab(REWARDED);
}

AdOverlay* AdOverlay::open(eng::Engine& engine, const std::string& prefab, float videoSeconds,
                           RewardedVideoEvents events) {
    eng::GameObject* o = engine.spawn(prefab);
    AdOverlay* overlay = o ? o->get<AdOverlay>() : nullptr;
    if (!overlay) {
        eng::log("Ads: the overlay " + prefab + " cannot be shown");
        if (o) engine.destroy(o);
        // Closed at once, so whoever waits for the ad asks for the next one.
        if (events.closed) events.closed();
        return nullptr;
    }
    // Keeps the overlay across a screen change, since it holds the saved time scale and the list
    // of hidden objects.
    o->setPersistent(true);
    overlay->begin(videoSeconds, std::move(events));
    return overlay;
}

void AdOverlay::begin(float videoSeconds, RewardedVideoEvents events) {
    videoSeconds_ = videoSeconds;
    events_ = std::move(events);
    savedScale_ = engine().timeScale();
    engine().setTimeScale(0);
    coverEffects();
    showProgress();
}

void AdOverlay::coverEffects() {
    for (eng::GameObject* o : engine().objects()) {
        // Objects that are already inactive are passed over, so resumeGame does not switch on
        // something the game had turned off.
        if (!o->alive() || !o->activeSelf() || o->space() != eng::Space::World) continue;
        for (auto& c : o->components())
            if (c->isVisual() && c->sortingOrder() >= eng::Engine::kOverlayOrder) {
                // Ids are kept rather than pointers because an object may be destroyed while the
                // ad is open; resumeGame then finds no match for it.
                covered_.push_back(o->id());
                o->setActive(false);
                break;
            }
    }
}

void AdOverlay::onFrame(float) {
    // Once rewarded_ is set the frame returns here, which is what limits the reward to one report.
    if (videoSeconds_ <= 0 || rewarded_) return;
    // Real time: the game's clock stands still behind the ad.
    watched_ = std::min(videoSeconds_, watched_ + engine().time().unscaledDelta);
    if (watched_ >= videoSeconds_) {
        rewarded_ = true;
        if (events_.rewarded) events_.rewarded();
    }
    showProgress();
}

void AdOverlay::showProgress() {
    // Besides skipping ads without a video, this guards the division below against a zero length.
    if (videoSeconds_ <= 0) return;
    float done = watched_ / videoSeconds_;
    // Rounding up makes 4.2 seconds left read as 5 s, so the countdown does not show 0 while time
    // remains.
    if (mTextCountdown)
        mTextCountdown->setText(
            rewarded_ ? "Reward earned!"
                      : "Reward in " + std::to_string(int(std::ceil(secondsLeft()))) + " s");
    if (mTextCaption)
        mTextCaption->setText(rewarded_ ? "Close the video to go back to the game."
                                        : "Watch to the end to earn your reward.");
    if (mProgressFill) mProgressFill->fill = done;
    if (mVideoBall && arrBallPath.size() >= 2) {
        // Even speed along the path, so the ball reaches home as the video ends.
        float total = 0;
        for (size_t i = 1; i < arrBallPath.size(); ++i)
            total += (arrBallPath[i] - arrBallPath[i - 1]).length();
        float left = done * total;
        // The end point is the default, used if rounding leaves a little distance after the last
        // segment.
        eng::Vec2 at = arrBallPath.back();
        for (size_t i = 1; i < arrBallPath.size(); ++i) {
            eng::Vec2 a = arrBallPath[i - 1], b = arrBallPath[i];
            float len = (b - a).length();
            // For the path (0,0), (3,0), (3,4) the total is 7. Halfway, left is 3.5: the first
            // segment uses up 3, and 0.5 / 4 of the second puts the ball at (3, 0.5). Repeated
            // points have length 0 and are skipped to avoid dividing by zero.
            if (left <= len && len > 0) {
                at = a + (b - a) * (left / len);
                break;
            }
            left -= len;
        }
        mVideoBall->setPosition({at.x, at.y, 0});
    }
}

void AdOverlay::btnCloseAd() {
    // A second tap before the object is gone must not report the close again.
    if (closed_) return;
    closed_ = true;
    // The game is restored before the listener runs, so whatever the listener does starts from the
    // running state, not the frozen one.
    resumeGame();
    if (events_.closed) events_.closed();
    engine().destroy(&object());
}

void AdOverlay::btnOpenAdvertiser() {
    if (auto url = GameSettings::text(engine(), GameSettings::PROMOTED_GAME_URL))
        engine().platform().openUrl(*url);
}

void AdOverlay::resumeGame() {
    // Whatever set another scale meanwhile keeps it.
    if (engine().timeScale() == 0) engine().setTimeScale(savedScale_);
    for (eng::GameObject* o : engine().objects())
        if (o->alive() && std::find(covered_.begin(), covered_.end(), o->id()) != covered_.end())
            o->setActive(true);
    covered_.clear();
}

void AdOverlay::onDestroy() {
    // Covers an overlay destroyed without its close button, which would otherwise leave the time
    // scale at 0 and the effects hidden.
    if (!closed_) resumeGame();
}
