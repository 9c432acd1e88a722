#include "RoadFixture.h"
#include "engine/ui/ScrollView.h"
#include "game/screens/SceneEnd.h"
#include "game/services/AdsManager.h"
#include "game/services/DeviceClock.h"
#include "game/services/GameServices.h"

namespace {

TEST(LevelRoad, WinOnTheMapsLevelTwoShowsThePanelAfterTwoAndAHalfSecondsThenNextOpensLevelThree) {
    Road r;
    r.startReached(2);
    ASSERT_TRUE(r.d.tapObject("MapsLevelBtn2"));
    r.d.frames(1);
    ASSERT_EQ(r.d.scene(), "GamesScene23");
    EXPECT_EQ(r.text("mTextLevel"), "LV: 2");

    r.win();
    r.d.frames(1);  // the header sees the win
    // The wait counts from the frame in which the header notices the win. The panel must be absent
    // after kWinPanelFrames - 1 further frames and present one frame later.
    double seen = r.d.engine().time().now;
    r.d.frames(kWinPanelFrames - 1);
    EXPECT_FALSE(r.shown("mPanelWin"));
    r.d.frames(1);
    ASSERT_TRUE(r.shown("mPanelWin"));
    // The tolerance is half a frame, so a panel that is one whole frame early or late fails.
    EXPECT_NEAR(r.d.engine().time().now - seen, 2.5, 0.5 / kFramesPerSecond);
    EXPECT_EQ(r.text("mTextWonLevel"), "Level 2");

    // The panel's buttons take no press until they have popped in, so next is tapped only after
    // this pause.
    r.d.seconds(kPanelSettleSeconds);
    ASSERT_TRUE(r.d.tapObject("buttonNext"));
    EXPECT_TRUE(r.shown("mPanelDelay"));
    r.closeAdIfShown();  // the game stands still behind an interstitial
    r.d.frames(kExitFrames - 1);
    EXPECT_EQ(r.d.scene(), "GamesScene23");
    r.d.frames(1);
    EXPECT_EQ(r.d.scene(), "GamesScene10");
    EXPECT_EQ(r.text("mTextLevel"), "LV: 3");
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_PLAY);
}

TEST(LevelRoad, TheWinSequenceRunsOnceHoweverLongTheStatusStaysWon) {
    Road r;
    r.openLevel(4);
    r.winAndWaitForPanel();
    // Put away by hand: a second run of the sequence would bring it back.
    r.d.find("mPanelWin")->setActive(false);
    // Six seconds is more than twice the 2.5 second wait, long enough for a repeated sequence to
    // show the panel again.
    r.d.seconds(6);
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_WIN);
    EXPECT_FALSE(r.shown("mPanelWin"));
    EXPECT_TRUE(r.header().gameWinActive());
}

TEST(LevelRoad, ThePanelsButtonsTakeNoPressBeforeTheyHavePoppedIn) {
    Road r;
    r.openLevel(4);
    r.win();
    r.d.frames(kWinPanelFrames + 1);
    ASSERT_TRUE(r.shown("mPanelWin"));
    r.d.tap(640, 360);  // where buttons grown from nothing would have caught it
    r.d.tap(530, 492);  // where home will be
    r.d.seconds(0.5);
    EXPECT_EQ(r.d.scene(), "GamesScene11");
    EXPECT_FALSE(r.shown("mPanelDelay"));
    EXPECT_EQ(ControlData::inRate, 0);
}

TEST(LevelRoad, HomeOpensTheMapAtOnceWithTheWinRecorded) {
    Road r;
    r.startReached(3);
    r.openLevel(3);
    r.winAndWaitForPanel();
    ASSERT_TRUE(r.d.tapObject("buttonHome"));
    EXPECT_EQ(r.d.scene(), "MapsLevel");
    EXPECT_FALSE(r.shown("mPanelDelay"));
    // Winning level 3 on the frontier also makes level 4 playable and raises the highest level
    // from 3 to 4.
    EXPECT_EQ(ControlData::getLevelStatus(3), ControlGames::LEVEL_WIN);
    EXPECT_EQ(ControlData::getLevelStatus(4), ControlGames::LEVEL_PLAY);
    EXPECT_EQ(ControlData::mLevelMax, 4);
}

// A device clock that moves only when the test moves it.
class SteppedClock : public DeviceClock {
public:
    TimePoint now() const override { return at; }
    TimePoint at{std::chrono::hours(24 * 365 * 50)};
};

// Nothing lies beyond the last level: next goes to the map, on the page that holds it, with no
// interstitial although one is loaded and due, also when the fifth press brings up the rating
// screen first.
TEST(LevelRoad, AfterTheLastLevelNextGoesToTheMapsLastPage) {
    for (bool ratingFirst : {false, true}) {
        SCOPED_TRACE(ratingFirst ? "through the rating screen" : "straight");
        Road r;
        auto clock = std::make_shared<SteppedClock>();
        GameServices::installClock(clock);
        if (!ratingFirst) r.d.prefs().setInt(ControlGames::TEXT_IN_RATE, 1);
        r.startReached(45);  // the map brings the ad scheduler
        ASSERT_NE(AdsManager::Instance(), nullptr);
        clock->at += std::chrono::seconds(AdsManager::Instance()->timeBetweenShowAds + 1);
        r.d.seconds(3);  // the first interstitial has loaded
        if (ratingFirst) ControlData::inRate = SceneEnd::RATE_EVERY - 1;
        r.openLevel(45);
        r.winAndWaitForPanel();
        EXPECT_EQ(r.text("mTextWonLevel"), "Level 45");
        ASSERT_TRUE(r.d.tapObject("buttonNext"));
        if (ratingFirst) {
            ASSERT_EQ(r.d.scene(), "SceneRate");
            r.d.seconds(1);
            ASSERT_TRUE(r.d.tapObject("btnCancel"));
        }
        EXPECT_FALSE(r.d.shown("btnCloseAd"));
        r.d.frames(kExitFrames);
        ASSERT_EQ(r.d.scene(), "MapsLevel");
        auto* pages = r.d.get<eng::ScrollView>("mapScroll");
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->page(), 2);
        EXPECT_EQ(ControlData::getLevelStatus(45), ControlGames::LEVEL_WIN);
        EXPECT_EQ(ControlData::mLevelMax, 45);
    }
}

// The title reads the same until the last unwon level is won; next still leads where it did,
// and past the last level to the map.
TEST(LevelRoad, TheWinThatCompletesEveryLevelSaysSo) {
    struct Case {
        const char* name;
        int lastUnwon;  // 0: none, every level before the one played is won
        int played;
        const char* title;
    } cases[] = {{"LastLevelWithAnotherUnwon", 12, 45, "Level complete"},
                 {"LastLevelCompletesTheSet", 0, 45, SceneEnd::TEXT_ALL_SOLVED},
                 {"AnEarlierLevelCompletesTheSet", 0, 7, SceneEnd::TEXT_ALL_SOLVED},
                 {"SkippedLevelsDoNotCount", 3, 45, "Level complete"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road r;
        r.d.prefs().setInt("muk", 1);  // no rating prompt in the way
        for (int l = 1; l <= 45; ++l)
            if (l != c.played)
                r.d.prefs().setInt("muh" + std::to_string(l), l == c.lastUnwon ? 3 : 5);
        ControlData::mLevelMax = 45;
        r.openLevel(c.played);
        r.winAndWaitForPanel();
        EXPECT_EQ(r.text("winTitle"), c.title);
        EXPECT_EQ(r.text("mTextWonLevel"), "Level " + std::to_string(c.played));
        ASSERT_TRUE(r.d.tapObject("buttonNext"));
        r.d.frames(kExitFrames);
        EXPECT_EQ(r.d.scene(),
                  c.played == 45 ? "MapsLevel" : ControlData::sceneOfLevel(c.played + 1));
    }
}

TEST(LevelRoad, LeavingTheScreenCancelsAPendingWait) {
    Road r;
    r.d.prefs().setInt(ControlGames::TEXT_IN_RATE, 1);
    r.openLevel(6);
    r.winAndWaitForPanel();
    ASSERT_TRUE(r.d.tapObject("buttonNext"));
    ASSERT_TRUE(r.d.tapObject("buttonHome"));  // inside the 0.2 s
    EXPECT_EQ(r.d.scene(), "MapsLevel");
    // Runs well past the 0.2 s wait that next had started. If that wait outlived its screen, it
    // would now replace the map with a level.
    r.d.seconds(1);
    EXPECT_EQ(r.d.scene(), "MapsLevel");
}

// The status is static and survives a scene change, so each level has to set it back to play;
// otherwise its header would take the old win for a new one.
TEST(LevelRoad, EveryLevelScreenStartsPlayUnderItsHeader) {
    Road r;
    for (int level = 1; level <= ControlGames::LEVEL_MAX; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ControlGames::inStatus = ControlGames::GAMES_WIN;  // as the previous level left it
        r.openLevel(level);
        r.d.frames(2);
        EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_PLAY);
        EXPECT_EQ(r.text("mTextLevel"), "LV: " + std::to_string(level));
        EXPECT_FALSE(r.header().gameWinActive());
        EXPECT_FALSE(r.shown("mPanelWin"));
    }
}

}  // namespace
