/*
 * Follows a rewarded video from request to reward by firing the SDK's callbacks by hand on the
 * fake. Setting loaded makes a video ready, showRewardAdsVideo() shows it, and the fired reports
 * reach the game as a flag that takeReward() reads and clears. Frames are run after the reports so
 * that the manager can act on them before the checks.
 */
#include <gtest/gtest.h>

#include "ServicesRun.h"
#include "game/services/AdsManager.h"
#include "game/services/OptionalManagers.h"

namespace {

class RewardedVideo : public testing::Test {
protected:
    void SetUp() override {
        run.start();
        ads = AdsManager::Instance();
        ASSERT_NE(ads, nullptr);
        ASSERT_EQ(video().loads().size(), 1u) << "the start requests the first video";
    }
    FakeRewardedVideoAd& video() { return run.fakes.ads->rewarded; }

    ServicesRun run;
    AdsManager* ads = nullptr;
};

TEST_F(RewardedVideo, NoneReadyAnswersFalseAndRequestsOneThatALaterAskShows) {
    EXPECT_FALSE(ads->showRewardAdsVideo());
    EXPECT_FALSE(ads->isHaveReward());
    // One request from the start and one from the ask that found nothing; isHaveReward() adds
    // none.
    EXPECT_EQ(video().loads().size(), 2u);
    EXPECT_EQ(video().shows, 0);

    video().loaded = true;
    EXPECT_TRUE(ads->isHaveReward());
    EXPECT_TRUE(ads->showRewardAdsVideo());
    EXPECT_EQ(video().shows, 1);
}

TEST_F(RewardedVideo, ClosedBeforeItsEndGrantsNothingAndRequestsTheNext) {
    video().loaded = true;
    ASSERT_TRUE(ads->showRewardAdsVideo());
    video().fireClosed();
    run.driver->frames(2);
    EXPECT_FALSE(AdsManager::isRewardsAds);
    EXPECT_FALSE(AdsManager::takeReward());
    EXPECT_EQ(video().loads().size(), 2u) << "the close asks for the next video, once";
}

TEST_F(RewardedVideo, WatchedToItsEndRaisesTheFlagThatIsTakenOnce) {
    video().loaded = true;
    ASSERT_TRUE(ads->showRewardAdsVideo());
    video().fireRewarded();
    // The close follows the reward here, so it must not take back the flag, and it still brings
    // the load count from 1 to 2.
    video().fireClosed();
    run.driver->frames(1);
    EXPECT_TRUE(AdsManager::takeReward());
    EXPECT_FALSE(AdsManager::takeReward());
    EXPECT_EQ(video().loads().size(), 2u);
}

TEST_F(RewardedVideo, AFailedLoadIsNotRetried) {
    video().fireFailedToLoad();
    run.driver->frames(3);
    EXPECT_EQ(video().loads().size(), 1u);
    EXPECT_FALSE(AdsManager::isRewardsAds);
}

TEST_F(RewardedVideo, ARewardReportedAfterItsScreenClosedWaitsForTheNextTaker) {
    video().loaded = true;
    ASSERT_TRUE(ads->showRewardAdsVideo());
    // The flag is not tied to a screen: the report arrives on "Elsewhere" and is taken back on
    // "Host".
    run.driver->open("Elsewhere");
    video().fireRewarded();
    run.driver->frames(5);
    run.driver->open("Host");
    EXPECT_TRUE(OptionalManagers::takeReward());
    EXPECT_FALSE(OptionalManagers::takeReward());
}

TEST_F(RewardedVideo, AManagerThatIsGoneNoLongerListens) {
    EXPECT_TRUE(video().listening());
    // Destroys the driver and the game with it, so ads must not be used from here on. The fake
    // belongs to the run's fakes and can still fire.
    run.driver.reset();
    EXPECT_FALSE(video().listening());
    video().fireRewarded();
    EXPECT_FALSE(AdsManager::isRewardsAds);
}

}  // namespace
