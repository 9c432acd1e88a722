#pragma once
#include "game/services/InterstitialAd.h"

namespace eng {
class Engine;
}

// A desktop interstitial: loaded a moment after load(), shown as the "Prefabs/AdInterstitial"
// overlay, spent once shown.
class DesktopInterstitialAd : public InterstitialAd {
public:
    explicit DesktopInterstitialAd(eng::Engine& engine) : engine_(engine) {}

    void load() override;
    bool isLoaded() const override;
    void show() override;

private:
    eng::Engine& engine_;
    bool requested_ = false, shown_ = false;
    double readyAt_ = 0;
};
