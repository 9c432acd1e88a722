// Skipping a level with a skip earned from the desktop's rewarded video, as a player does it.
#include "HelpRun.h"
#include "game/services/GameServices.h"

namespace {

TEST(DesktopSkip, AVideoWatchedToItsEndPaysForTheSkipOfTheFrontierLevel) {
    HelpRun r;
    GameServices::installAds(nullptr);  // the desktop's ads instead of the driver's fakes
    r.start({.frontier = 3});
    r.d.seconds(2);  // the first video loads while the map is up
    r.openLevel(3);

    ASSERT_TRUE(r.d.tapObject("buttonSkip"));
    ASSERT_EQ(r.panelShown(), "mPanelSkipShop");
    ASSERT_TRUE(r.d.tapObject("btnVewAds"));
    ASSERT_TRUE(r.shown("btnCloseAd")) << "the video overlay is up";
    r.d.seconds(12.5);
    ASSERT_TRUE(r.d.tapObject("btnCloseAd"));
    r.d.frames(1);
    EXPECT_EQ(r.text("mTextToast"), "You received 1 Skip.");
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, -1), 1);

    ASSERT_TRUE(r.d.tapObject("buttonSkip"));
    ASSERT_EQ(r.panelShown(), "mPanelSkip");
    ASSERT_TRUE(r.d.tapObject("PanelSkipBtn"));
    r.d.frames(1);
    EXPECT_EQ(r.d.scene(), "MapsLevel");
    EXPECT_EQ(r.levelStatus(3), ControlGames::LEVEL_SKIP);
    EXPECT_EQ(r.levelStatus(4), ControlGames::LEVEL_PLAY);
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, -1), 0);
}

TEST(DesktopSkip, AVideoClosedEarlyPaysNothing) {
    HelpRun r;
    GameServices::installAds(nullptr);
    r.start({.frontier = 3});
    r.d.seconds(2);
    r.openLevel(3);
    ASSERT_TRUE(r.d.tapObject("buttonSkip"));
    ASSERT_TRUE(r.d.tapObject("btnVewAds"));
    r.d.seconds(5);
    ASSERT_TRUE(r.d.tapObject("btnCloseAd"));
    r.d.seconds(1);
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, -1), 0);
    EXPECT_FALSE(r.shown("mTextToast"));
    EXPECT_FLOAT_EQ(r.timeScale(), 1.0f);
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_PLAY);
}

}  // namespace
