/*
 * Drives the desktop ads through the same AdsManager calls the game makes, then looks at the
 * overlay objects and taps their buttons. Two clocks matter: the driver's seconds run loading and
 * countdowns, while the gap between interstitials is measured on the fake device clock, which a
 * test moves by hand. A shown ad sets the engine's time scale to 0 and closing it restores 1.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ServicesRun.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ControlData.h"
#include "game/core/GameSettings.h"
#include "game/services/AdsManager.h"
#include "game/services/desktop/AdOverlay.h"
#include "game/services/desktop/DesktopAdTiming.h"

// The desktop stand-in for the ad network, as a player meets it: ads load a moment after they
// are asked for, show over the game, which stands still behind them, and close when the player
// closes them.
namespace {

class DesktopAds : public testing::Test {
protected:
    void SetUp() override {
        RunOptions o;
        o.desktopAds = true;
        d = &run.start(o);
        ads = AdsManager::Instance();
        ASSERT_NE(ads, nullptr);
    }
    // Gives null when the object is not shown, so the tests use it for both presence and absence.
    eng::GameObject* overlay(const char* name) { return d->shown(name); }
    // Dereferences without a check, so call it only while a rewarded ad is on screen.
    std::string countdown() { return overlay("mTextCountdown")->get<eng::Label>()->text; }
    // Screenshots land in QZ_SERVICES_SHOTS when it is set (to refresh docs/), else a temp folder.
    void shoot(const std::string& name) {
        const char* dir = std::getenv("QZ_SERVICES_SHOTS");
        std::string path = (dir ? std::string(dir) : run.files.dir()) + "/" + name;
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(d->engine().screenshot(path));
        EXPECT_TRUE(std::filesystem::file_size(path) > 10000) << path;
    }

    ServicesRun run;
    Driver* d = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(DesktopAds, AVideoLoadsAMomentAfterItWasAskedFor) {
    // This early call must fail, as the video requested at the start has not had its loading time
    // yet.
    EXPECT_FALSE(ads->showRewardAdsVideo());
    d->seconds(DesktopAdTiming::LOAD_SECONDS + 0.1);
    EXPECT_TRUE(ads->isHaveReward());
}

TEST_F(DesktopAds, AVideoClosedEarlyGrantsNothingAndTheNextOneLoads) {
    d->seconds(DesktopAdTiming::LOAD_SECONDS + 0.1);
    ASSERT_TRUE(ads->showRewardAdsVideo());
    d->frames(1);
    ASSERT_NE(overlay("AdRewarded"), nullptr);
    EXPECT_EQ(d->engine().timeScale(), 0) << "the game stands still behind the ad";
    EXPECT_EQ(countdown(), "Reward in 12 s");
    // Game time must stay at this value while the countdown drops from 12 to 7 over the next five
    // seconds: the ad counts in time that the zero scale does not stop.
    const double gameTime = d->engine().time().now;
    d->seconds(5);
    EXPECT_EQ(countdown(), "Reward in 7 s");
    EXPECT_EQ(d->engine().time().now, gameTime);
    shoot("ads-rewarded-video.png");

    ASSERT_TRUE(d->tapObject("btnCloseAd"));
    EXPECT_EQ(overlay("AdRewarded"), nullptr);
    EXPECT_EQ(d->engine().timeScale(), 1);
    EXPECT_FALSE(AdsManager::isRewardsAds);
    // A video is used up by being shown, even when it is closed early.
    EXPECT_FALSE(ads->isHaveReward());
    d->seconds(DesktopAdTiming::LOAD_SECONDS + 0.1);
    EXPECT_TRUE(ads->isHaveReward()) << "the close asked for the next video";
}

TEST_F(DesktopAds, AVideoWatchedToItsEndEarnsTheRewardOnce) {
    d->seconds(DesktopAdTiming::LOAD_SECONDS + 0.1);
    ASSERT_TRUE(ads->showRewardAdsVideo());
    // Stops half a second before the end; the 0.6 s that follow land about 0.1 s past it, so the
    // reward is seen to arrive at the end and not earlier.
    d->seconds(DesktopAdTiming::VIDEO_SECONDS - 0.5);
    EXPECT_FALSE(AdsManager::isRewardsAds);
    d->seconds(0.6);
    EXPECT_EQ(countdown(), "Reward earned!");
    // Taking the reward also clears it. The calls after three more seconds and after the close
    // must therefore find nothing, or one video would pay twice.
    EXPECT_TRUE(AdsManager::takeReward());
    d->seconds(3);
    EXPECT_FALSE(AdsManager::takeReward()) << "the video reports its reward once";
    ASSERT_TRUE(d->tapObject("btnCloseAd"));
    EXPECT_FALSE(AdsManager::takeReward());
    EXPECT_EQ(d->engine().timeScale(), 1);
}

TEST_F(DesktopAds, EffectsThatDrawOverTheInterfaceWaitUnderTheAd) {
    d->seconds(DesktopAdTiming::LOAD_SECONDS + 0.1);
    eng::GameObject* sparkle = d->engine().spawn("Prefabs/StarExplosion", eng::Vec3{2, 1, 0});
    ASSERT_NE(sparkle, nullptr);
    ASSERT_TRUE(ads->showRewardAdsVideo());
    // The effect is switched off rather than drawn beneath the ad, and the close has to switch it
    // on again.
    EXPECT_FALSE(sparkle->activeSelf());
    ASSERT_TRUE(d->tapObject("btnCloseAd"));
    EXPECT_TRUE(sparkle->activeSelf());
}

TEST_F(DesktopAds, AnInterstitialShowsPastTheGapAndClosesOnTheCross) {
    d->seconds(DesktopAdTiming::LOAD_SECONDS + 0.1);
    // Loading alone is not enough: the 60 s gap must also have passed on the device clock.
    run.fakes.clock->advance(61);
    ads->showFullAds();
    d->frames(1);
    ASSERT_NE(overlay("AdInterstitial"), nullptr);
    EXPECT_EQ(d->engine().timeScale(), 0);
    shoot("ads-interstitial.png");

    ASSERT_TRUE(d->tapObject("btnOpenAdvertiser"));
    auto url = GameSettings::text(d->engine(), GameSettings::PROMOTED_GAME_URL);
    ASSERT_TRUE(url);
    // Exactly one address is opened, the one from the settings, and the ad stays up until the
    // cross is tapped.
    EXPECT_EQ(d->platform().openedUrls(), std::vector<std::string>{*url});
    ASSERT_TRUE(d->tapObject("btnCloseAd"));
    EXPECT_EQ(overlay("AdInterstitial"), nullptr);
    EXPECT_EQ(d->engine().timeScale(), 1);

    // The device clock has not moved since the last ad, so this call falls inside the new gap.
    ads->showFullAds();
    d->frames(1);
    EXPECT_EQ(overlay("AdInterstitial"), nullptr) << "the gap starts again";
}

TEST_F(DesktopAds, TheBannerStripShowsOnceLoadedOnlyWhileWanted) {
    // The AdBanner object exists from the start; only its mContent child turns visible, which
    // takes both a finished load and a request to show.
    ASSERT_NE(d->find("AdBanner"), nullptr);
    ads->showBanner();
    d->frames(1);
    EXPECT_EQ(overlay("mContent"), nullptr) << "not loaded yet";
    d->seconds(DesktopAdTiming::BANNER_LOAD_SECONDS + 0.1);
    EXPECT_NE(overlay("mContent"), nullptr);
    d->open("Elsewhere");
    d->frames(1);
    EXPECT_NE(overlay("mContent"), nullptr) << "kept across screens";
    ads->hideBanner();
    EXPECT_EQ(overlay("mContent"), nullptr);
}

TEST_F(DesktopAds, ALevelScreenFromLevel2OnShowsTheBanner) {
    // Lets the banner load first, so the level screen's request alone decides whether it shows.
    d->seconds(DesktopAdTiming::BANNER_LOAD_SECONDS + 0.1);
    ControlData::mLevelMax = 2;
    ControlData::mLevel = 2;
    ControlData::sendLevel();
    d->frames(2);
    ASSERT_EQ(d->scene(), "GamesScene23");
    EXPECT_NE(overlay("mContent"), nullptr);
    shoot("ads-banner-level.png");
}

}  // namespace
