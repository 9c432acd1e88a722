#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "game/services/RewardedVideoEvents.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

// A desktop ad on top of everything, until the player closes it. The game behind it stands
// still meanwhile (time scale 0), as an app does while a phone shows an ad over it. A video
// counts down in real time and reports its reward only once it has played to its end.
class AdOverlay : public eng::Behaviour {
public:
    static constexpr const char* INTERSTITIAL = "Prefabs/AdInterstitial";
    static constexpr const char* REWARDED = "Prefabs/AdRewarded";

    // All optional: an interstitial has no countdown.
    eng::Ref<eng::Label> mTextCountdown;
    eng::Ref<eng::Label> mTextCaption;
    eng::Ref<eng::Image> mProgressFill;
    // The piece that moves along arrBallPath as the video plays.
    eng::Ref<eng::GameObject> mVideoBall;
    std::vector<eng::Vec2> arrBallPath;

    static void describe(eng::ClassBuilder<AdOverlay>& c);

    // Spawns the overlay `prefab`; with videoSeconds > 0 it plays as a rewarded video.
    static AdOverlay* open(eng::Engine& engine, const std::string& prefab, float videoSeconds,
                           RewardedVideoEvents events);

    void btnCloseAd();
    void btnOpenAdvertiser();

    float secondsLeft() const { return videoSeconds_ - watched_; }
    bool rewardEarned() const { return rewarded_; }

    void onFrame(float dt) override;
    void onDestroy() override;

private:
    void begin(float videoSeconds, RewardedVideoEvents events);
    void coverEffects();
    void resumeGame();
    void showProgress();

    RewardedVideoEvents events_;
    // Play-field effects that draw over the interface, hidden while the ad covers the game.
    std::vector<uint64_t> covered_;
    float videoSeconds_ = 0, watched_ = 0, savedScale_ = 1;
    bool rewarded_ = false, closed_ = false;
};
