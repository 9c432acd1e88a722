#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "game/services/AdsManager.h"
#include "game/services/FirebaseAnalyticManager.h"
#include "tests/game/services/ServicesRun.h"

// The ad SDK and the analytics service answer on threads of their own; these run under
// ThreadSanitizer as well (QZ_TSAN), which reports any data race between them and the game.
namespace {

// A rewarded video that loads on the SDK's thread records which thread asked for it.
class ThreadRecordingVideo : public FakeRewardedVideoAd {
public:
    void load(const std::string& adUnit) override {
        FakeRewardedVideoAd::load(adUnit);
        std::lock_guard<std::mutex> lock(m_);
        askers_.push_back(std::this_thread::get_id());
    }
    std::vector<std::thread::id> askers() const {
        std::lock_guard<std::mutex> lock(m_);
        return askers_;
    }

private:
    mutable std::mutex m_;
    std::vector<std::thread::id> askers_;
};

class ThreadRecordingSdk : public FakeAdsSdk {
public:
    ThreadRecordingVideo video;
    RewardedVideoAd& rewardedVideo() override { return video; }
};

TEST(RewardThreads, EachRewardFromTheSdkThreadIsGrantedExactlyOnce) {
    ServicesRun run;
    auto sdk = std::make_shared<ThreadRecordingSdk>();
    run.fakes.ads = sdk;
    Driver& d = run.start();
    const auto mainThread = std::this_thread::get_id();

    constexpr int kRewards = 100;
    int granted = 0;
    for (int i = 0; i < kRewards; ++i) {
        sdk->video.loaded = true;
        ASSERT_TRUE(AdsManager::Instance()->showRewardAdsVideo());
        std::thread sdkThread([&] {
            sdk->video.fireRewarded();
            sdk->video.fireClosed();
        });
        // The game polls the flag each frame while the SDK reports, as the level header does.
        for (int f = 0; f < 3; ++f) {
            d.frames(1);
            if (AdsManager::takeReward()) ++granted;
        }
        sdkThread.join();
        d.frames(1);
        if (AdsManager::takeReward()) ++granted;
    }
    EXPECT_EQ(granted, kRewards);
    EXPECT_FALSE(AdsManager::takeReward());

    // One request at the start, then one per close, each made on the game's own thread.
    auto askers = sdk->video.askers();
    EXPECT_EQ(askers.size(), size_t(kRewards + 1));
    for (auto id : askers) EXPECT_EQ(id, mainThread);
}

TEST(RewardThreads, AVideoClosedEarlyOnTheSdkThreadGrantsNothing) {
    ServicesRun run;
    Driver& d = run.start();
    run.fakes.ads->rewarded.loaded = true;
    ASSERT_TRUE(AdsManager::Instance()->showRewardAdsVideo());
    std::thread([&] { run.fakes.ads->rewarded.fireClosed(); }).join();
    d.frames(2);
    EXPECT_FALSE(AdsManager::takeReward());
    EXPECT_EQ(run.fakes.ads->rewarded.loads().size(), 2u);
}

TEST(RewardThreads, ACallbackAfterTheRunEndedTouchesNothing) {
    auto sdk = std::make_shared<FakeAdsSdk>();
    {
        ServicesRun run;
        run.fakes.ads = sdk;
        run.start();
    }
    std::thread late([&] {
        sdk->rewarded.fireRewarded();
        sdk->rewarded.fireClosed();
    });
    late.join();
    EXPECT_FALSE(AdsManager::isRewardsAds);
}

TEST(RewardThreads, TheDependencyAnswerFromAnotherThreadIsHandledOnTheMainLoop) {
    ServicesRun run;
    Driver& d = run.start();
    std::thread answer([&] { run.fakes.analytics->answer(DependencyStatus::Available); });
    answer.join();
    d.frames(1);
    EXPECT_EQ(FirebaseAnalyticManager::instance->dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(run.fakes.analytics->collecting);
    EXPECT_TRUE(d.logged("Enabling data collection."));
}

TEST(RewardThreads, AnAnswerAfterTheManagerIsGoneTouchesNothing) {
    auto analytics = std::make_shared<FakeAnalyticsSdk>();
    {
        ServicesRun run;
        run.fakes.analytics = analytics;
        run.start();
    }
    std::thread([&] { analytics->answer(DependencyStatus::UnavailableOther); }).join();
    EXPECT_EQ(FirebaseAnalyticManager::instance, nullptr);
}

}  // namespace
