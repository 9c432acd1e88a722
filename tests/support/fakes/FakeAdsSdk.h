/*
 * Hands out fake ads and keeps a shared pointer to the state of each banner and interstitial, so a
 * test can read and set that state after the ad object itself has gone to its caller. The rewarded
 * video is one object held by value and returned by reference each time, so this fake must outlive
 * whoever keeps that reference.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/services/AdsSdk.h"
#include "support/fakes/FakeBannerAd.h"
#include "support/fakes/FakeInterstitialAd.h"
#include "support/fakes/FakeRewardedVideoAd.h"

// An ad SDK whose every ad a test can see and load by hand.
class FakeAdsSdk : public AdsSdk {
public:
    std::vector<std::string> initialized;
    std::vector<std::shared_ptr<FakeInterstitialAd::State>> interstitials;
    std::vector<std::shared_ptr<FakeBannerAd::State>> banners;
    FakeRewardedVideoAd rewarded;

    void initialize(const std::string& applicationId) override {
        initialized.push_back(applicationId);
    }
    std::unique_ptr<BannerAd> createBanner(const std::string& adUnit) override {
        banners.push_back(std::make_shared<FakeBannerAd::State>());
        banners.back()->adUnit = adUnit;
        return std::make_unique<FakeBannerAd>(banners.back());
    }
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnit) override {
        interstitials.push_back(std::make_shared<FakeInterstitialAd::State>());
        interstitials.back()->adUnit = adUnit;
        return std::make_unique<FakeInterstitialAd>(interstitials.back());
    }
    RewardedVideoAd& rewardedVideo() override { return rewarded; }

    // The interstitial the manager holds now: the last one made.
    FakeInterstitialAd::State& current() { return *interstitials.back(); }
    // Sums over every interstitial made so far, so a show still counts after its ad was replaced.
    int interstitialShows() const {
        int n = 0;
        for (auto& i : interstitials) n += i->shows;
        return n;
    }
};
