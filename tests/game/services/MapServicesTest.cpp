/*
 * Goes through the loader to the level map and checks what the managers then do to the faked
 * services. SetUp leaves a test on the map with about one second already run; from there the tests
 * press objects by name or set ControlData's static fields, and read the outcome from the fakes.
 * The run owns the driver that d points to, so d is usable only after SetUp and while the run
 * lives.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ServicesRun.h"
#include "engine/ui/Label.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/core/GameSettings.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseAnalyticManager.h"
#include "game/services/NotificationsManager.h"

// The managers as the game really holds them: on the level map, the first screen after the
// loader, so their clocks start with the run.
namespace {

class MapServices : public testing::Test {
protected:
    void SetUp() override {
        // Calls boot() and not start(), because start() would open "Host" and skip the loader.
        d = &run.boot();
        d->open("LoadScene");
        d->seconds(1);
        ASSERT_EQ(d->scene(), "MapsLevel");
    }
    ServicesRun run;
    Driver* d = nullptr;
};

TEST_F(MapServices, TheMapHoldsTheThreeManagersFromTheStart) {
    EXPECT_NE(AdsManager::Instance(), nullptr);
    EXPECT_NE(FirebaseAnalyticManager::instance, nullptr);
    EXPECT_NE(NotificationsManager::instance, nullptr);
    EXPECT_EQ(run.fakes.notifications->scheduled.size(), 8u);
    // SetUp ran 1 s, so this reaches 10.5 s, half a second past the mark.
    d->seconds(9.5);  // 10 s from the start, which the loader began
    ASSERT_EQ(run.fakes.analytics->events.size(), 1u);
    EXPECT_EQ(run.fakes.analytics->events[0].name, "StartGameIcon");
}

TEST_F(MapServices, TheMoreGamesButtonReportsBeforeItOpensTheStorePage) {
    // Starts at 99 so that a callback that never ran cannot pass for the expected 0.
    size_t urlsAtEvent = 99;
    run.fakes.analytics->onEvent = [&](const FakeAnalyticsSdk::Event&) {
        urlsAtEvent = d->platform().openedUrls().size();
    };
    ASSERT_TRUE(d->tapObject("btnAds"));
    EXPECT_EQ(run.fakes.analytics->events,
              (std::vector<FakeAnalyticsSdk::Event>{{"MORE_ADS", "LEVEL", 1}}));
    EXPECT_EQ(urlsAtEvent, 0u) << "the event goes out before the store page opens";
    auto url = GameSettings::text(d->engine(), GameSettings::PROMOTED_GAME_URL);
    ASSERT_TRUE(url);
    EXPECT_EQ(d->platform().openedUrls(), std::vector<std::string>{*url});
    EXPECT_EQ(d->scene(), "MapsLevel");
}

TEST_F(MapServices, TheBannerIsHiddenOnAFirstRunShownFromLevel2AndHiddenOnTheMap) {
    // The banner object made at the start is watched through all the screen changes; at(0) throws
    // if none was made.
    auto& banner = *run.fakes.ads->banners.at(0);
    ASSERT_TRUE(d->tapObject("MapsLevelBtn1"));
    d->frames(2);
    ASSERT_NE(d->scene(), "MapsLevel");
    EXPECT_FALSE(banner.shown) << "the highest level is 1";

    // Raised by hand in place of winning level 1; the level screen opened next must then show the
    // banner.
    ControlData::mLevelMax = 2;
    d->engine().openScene("MapsLevel");
    d->frames(2);
    ASSERT_TRUE(d->tapObject("MapsLevelBtn2"));
    d->frames(2);
    EXPECT_TRUE(banner.shown);
    d->engine().openScene("MapsLevel");
    d->frames(2);
    EXPECT_FALSE(banner.shown);
}

TEST_F(MapServices, ARewardReportedOffAnyLevelIsCreditedOnceByTheNextHeaderAsASkip) {
    // The video's reward comes in on the SDK's thread while the map is up: no header sees it.
    run.fakes.ads->rewarded.loaded = true;
    ASSERT_TRUE(AdsManager::Instance()->showRewardAdsVideo());
    // Joined at once, so both reports are complete before the map runs another frame.
    std::thread([&] {
        run.fakes.ads->rewarded.fireRewarded();
        run.fakes.ads->rewarded.fireClosed();
    }).join();
    d->frames(5);
    ASSERT_EQ(ControlData::mSkipAmount, 0);

    ControlData::mLevel = 1;
    ControlData::sendLevel();
    d->frames(2);
    ASSERT_EQ(d->scene(), "GamesScene9");
    EXPECT_EQ(ControlData::mSkipAmount, 1) << "neither button was pressed on this screen";
    EXPECT_EQ(ControlData::mHintAmount, 0);
    EXPECT_EQ(d->prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, 0), 1);
    EXPECT_EQ(d->get<eng::Label>("mTextToast")->text, "You received 1 Skip.");

    // Opening the level again brings up a header again, which would make the amount 2 if the
    // reward were still waiting.
    ControlData::sendLevel();
    d->frames(5);
    EXPECT_EQ(ControlData::mSkipAmount, 1) << "credited once";
}

}  // namespace
