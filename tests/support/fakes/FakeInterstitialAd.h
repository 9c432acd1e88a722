#pragma once
#include <memory>
#include <string>

#include "game/services/InterstitialAd.h"

// One interstitial the fake SDK made; the test decides when it has loaded.
class FakeInterstitialAd : public InterstitialAd {
public:
    struct State {
        std::string adUnit;
        int loads = 0, shows = 0;
        bool loaded = false;
    };

    explicit FakeInterstitialAd(std::shared_ptr<State> s) : s_(std::move(s)) {}
    void load() override { ++s_->loads; }
    bool isLoaded() const override { return s_->loaded; }
    void show() override {
        ++s_->shows;
        s_->loaded = false;
    }

private:
    std::shared_ptr<State> s_;
};
