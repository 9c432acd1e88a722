#pragma once
#include <memory>
#include <string>

#include "game/services/BannerAd.h"

// The banner the fake SDK made: whether it is loaded and shown.
class FakeBannerAd : public BannerAd {
public:
    struct State {
        std::string adUnit;
        int loads = 0;
        bool shown = false;
    };

    explicit FakeBannerAd(std::shared_ptr<State> s) : s_(std::move(s)) {}
    void load() override { ++s_->loads; }
    void show() override { s_->shown = true; }
    void hide() override { s_->shown = false; }

private:
    std::shared_ptr<State> s_;
};
