// Earning a hint or a skip by watching a rewarded video, and the reward that turns up late.
#include "HelpRun.h"
#include "game/services/AdsManager.h"

namespace {

using G = ControlGames;

// One run of the test. Both counters start at the same amount, so a reward paid to the wrong one
// shows twice: `key` stays put and `otherKey` goes up.
struct Earn {
    const char* button;
    // Above zero, the press brings the spend offer first, and the test has to take the longer way
    // to the video.
    int before;
    const char* key;  // the stored counter that the reward goes to
    const char* otherKey;
    const char* toast;
    // What the button's counter reads after the reward, so for before + 1: 8 becomes "9", while 9
    // becomes "..", as ten is not written out.
    const char* label;
    const char* labelName;
    const char* badgeName;
};

class VideoReward : public ::testing::TestWithParam<Earn> {};

// Follows one reward from the press to the stored counter: open the panel, start the video, check
// that nothing is paid yet, let the reward arrive, then check the counter, toast, label and badge.
TEST_P(VideoReward, GoesToTheCounterOfTheButtonPressedLast) {
    const Earn& c = GetParam();
    HelpRun r;
    r.play(3, {.hints = c.before, .skips = c.before});
    ASSERT_TRUE(r.d.tapObject(c.button));
    if (c.before > 0) {
        // A full counter shows the spend offer; the player can still reach the video from an
        // empty one, so empty it by hand and ask again.
        ControlData::mHintAmount = ControlData::mSkipAmount = 0;
        // With both counters at zero, the offer's button leads on to the panel with the video
        // button instead of spending.
        ASSERT_TRUE(
            r.d.tapObject(std::string(c.button) == "buttonHint" ? "PanelHintBtn" : "PanelSkipBtn"));
        // Put back before the video starts, so that the reward counts up from the case's own
        // amount, 9 to 10 for instance, and not from the zero set above.
        ControlData::mHintAmount = ControlData::mSkipAmount = c.before;
    }
    r.video().loaded = true;
    ASSERT_TRUE(r.d.tapObject("btnVewAds"));
    EXPECT_EQ(r.video().shows, 1);
    EXPECT_EQ(r.panelShown(), "") << "the panel closes before the video";
    EXPECT_EQ(ControlGames::inStatus, G::GAMES_PLAY);
    EXPECT_FLOAT_EQ(r.timeScale(), 1.0f);
    // The default of -1 tells a counter that was never stored from one stored as 0, so the cases
    // that start empty check the write too.
    EXPECT_EQ(r.d.prefs().getInt(c.key, -1), c.before) << "nothing before the reward";

    r.watchToTheEnd();
    EXPECT_EQ(r.d.prefs().getInt(c.key, -1), c.before + 1);
    EXPECT_EQ(r.d.prefs().getInt(c.otherKey, -1), c.before);
    EXPECT_TRUE(r.shown("mTextToast"));
    EXPECT_EQ(r.text("mTextToast"), c.toast);
    EXPECT_EQ(r.text(c.labelName), c.label);
    EXPECT_TRUE(r.shown(c.badgeName));
    // The flag has to be down again once the reward is paid, or the header would find it raised on
    // a later frame.
    EXPECT_FALSE(AdsManager::isRewardsAds);

    // Credited once: later frames add nothing.
    r.d.frames(30);
    EXPECT_EQ(r.d.prefs().getInt(c.key, -1), c.before + 1);
    // With the 30 frames above, half a second, the toast has had at least 2.1 s to go away.
    r.d.seconds(1.6);
    EXPECT_FALSE(r.shown("mTextToast"));
}

// Each button is tried from empty and from a stocked counter. The stocked amounts, 9 and 8, land
// on either side of the point where the label stops showing the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoReward,
    ::testing::Values(
        Earn{"buttonHint", 0, ControlGames::TEXT_HINT_AMOUNT, ControlGames::TEXT_SKIP_AMOUNT,
             "You received 1 Hint.", "1", "textHint", "mBtnHintAdd"},
        Earn{"buttonHint", 9, ControlGames::TEXT_HINT_AMOUNT, ControlGames::TEXT_SKIP_AMOUNT,
             "You received 1 Hint.", "..", "textHint", "mBtnHintAdd"},
        Earn{"buttonSkip", 0, ControlGames::TEXT_SKIP_AMOUNT, ControlGames::TEXT_HINT_AMOUNT,
             "You received 1 Skip.", "1", "textSkip", "mBtnSkipAdd"},
        Earn{"buttonSkip", 8, ControlGames::TEXT_SKIP_AMOUNT, ControlGames::TEXT_HINT_AMOUNT,
             "You received 1 Skip.", "9", "textSkip", "mBtnSkipAdd"}));

// The reward does two things: it adds a hint to the counter and marks the level as hinted. The
// second is why the next press opens the text itself and not an offer.
TEST(VideoReward, AHintEarnedMarksTheLevelHintedSoTheNextPressShowsTheTextFree) {
    HelpRun r;
    r.play(3, {});
    ASSERT_TRUE(r.d.tapObject("buttonHint"));
    r.video().loaded = true;
    ASSERT_TRUE(r.d.tapObject("btnVewAds"));
    r.watchToTheEnd();
    EXPECT_EQ(r.levelStatus(3), G::LEVEL_HINT);
    ASSERT_TRUE(r.shown("mTextToast"));
    ASSERT_TRUE(r.d.tapObject("buttonHint"));  // at once, while the toast is up
    EXPECT_EQ(r.panelShown(), "mPanelIcHint");
    EXPECT_FALSE(r.shown("mTextToast")) << "the toast would cover the hint text";
    EXPECT_EQ(r.text("mHintText"), "Press the button POKE! to spill 3 bottles.");
    // Still the one hint just earned: reading the text on a level already marked costs nothing.
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_HINT_AMOUNT, -1), 1);
}

// Takes the skip counter from 0 to 1 by the video and back to 0 by the offer. Only the offer
// changes the level's status and opens the next level.
TEST(VideoReward, AnEarnedSkipIsSpentThroughTheSkipOffer) {
    HelpRun r;
    r.play(3, {.frontier = 3});
    ASSERT_TRUE(r.d.tapObject("buttonSkip"));
    r.video().loaded = true;
    ASSERT_TRUE(r.d.tapObject("btnVewAds"));
    r.watchToTheEnd();
    EXPECT_EQ(r.levelStatus(3), G::LEVEL_PLAY) << "earning a skip skips nothing";
    ASSERT_TRUE(r.d.tapObject("buttonSkip"));
    EXPECT_EQ(r.panelShown(), "mPanelSkip");
    EXPECT_FALSE(r.shown("mTextToast")) << "the toast would cover the skip offer";
    ASSERT_TRUE(r.d.tapObject("PanelSkipBtn"));
    r.d.frames(1);
    EXPECT_EQ(r.d.scene(), "MapsLevel");
    EXPECT_EQ(r.levelStatus(3), G::LEVEL_SKIP);
    EXPECT_EQ(r.levelStatus(4), G::LEVEL_PLAY);
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, -1), 0);
}

TEST(VideoReward, ClosedBeforeItsEndCreditsNothingAndTheNextTrySucceeds) {
    HelpRun r;
    r.play(3, {});
    ASSERT_TRUE(r.d.tapObject("buttonHint"));
    r.video().loaded = true;
    ASSERT_TRUE(r.d.tapObject("btnVewAds"));
    // Closed with no reward reported before it, which is how a video broken off early looks to the
    // game.
    r.video().fireClosed();
    r.d.frames(60);
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_HINT_AMOUNT, -1), 0);
    EXPECT_EQ(r.text("textHint"), "+");
    EXPECT_FALSE(r.shown("mTextToast"));

    ASSERT_TRUE(r.d.tapObject("buttonHint"));
    EXPECT_EQ(r.panelShown(), "mPanelHintShop");
    // A press with nothing loaded would only bring the toast, so the second try needs a loaded
    // video as well.
    r.video().loaded = true;
    ASSERT_TRUE(r.d.tapObject("btnVewAds"));
    r.watchToTheEnd();
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_HINT_AMOUNT, -1), 1);
}

TEST(VideoReward, NoneReadyClosesThePanelWithAToastAndAsksForOne) {
    HelpRun r;
    r.play(3, {});
    // Taken once the level is open, so requests made on the way there do not count. Each of the
    // two presses below must add exactly one.
    size_t loads = r.video().loads().size();
    for (const char* button : {"buttonHint", "buttonSkip"}) {
        ASSERT_TRUE(r.d.tapObject(button));
        ASSERT_TRUE(r.d.tapObject("btnVewAds"));
        EXPECT_EQ(r.panelShown(), "");
        EXPECT_EQ(ControlGames::inStatus, G::GAMES_PLAY);
        EXPECT_FLOAT_EQ(r.timeScale(), 1.0f);
        EXPECT_TRUE(r.shown("mTextToast"));
        EXPECT_EQ(r.text("mTextToast"), "The video ads is not available.");
        EXPECT_EQ(r.video().shows, 0);
    }
    EXPECT_EQ(r.video().loads().size(), loads + 2);
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_HINT_AMOUNT, -1), 0);
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, -1), 0);
}

// The level's scene is opened directly, without passing through the map that brings the ad
// scheduler. The header must then cope with a null instance and answer as it does when no video is
// loaded.
TEST(VideoReward, WithoutAnAdSchedulerNoVideoIsAvailable) {
    Driver d(quiet());
    ControlData::mLevel = 3;
    ASSERT_TRUE(d.open("GamesScene10"));
    d.frames(1);
    ASSERT_FALSE(AdsManager::Instance());
    ASSERT_TRUE(d.tapObject("buttonHint"));
    ASSERT_TRUE(d.tapObject("btnVewAds"));
    EXPECT_FALSE(d.shown("mPanelSupport"));
    EXPECT_EQ(d.get<eng::Label>("mTextToast")->text, "The video ads is not available.");
}

// A reward reported once its screen has gone waits in the scheduler's flag for the next level
// header, which credits it to whatever its own player pressed last: nothing pressed, a skip.
struct Late {
    bool firedOnMap;  // else on the next level, after the player pressed `pressOnNext` there
    // Empty when the reward fires on the map, where it is not read.
    const char* pressOnNext;
    const char* creditedKey;
    const char* toast;
};

class LateReward : public ::testing::TestWithParam<Late> {};

// Hint is pressed on level 3 in every case, yet the reward follows the press on level 4. A skip
// credited there shows that the old header's choice is not carried over.
TEST_P(LateReward, IsCreditedOnceByTheNextLevelHeader) {
    const Late& c = GetParam();
    HelpRun r;
    r.play(3, {.frontier = 5});
    ASSERT_TRUE(r.d.tapObject("buttonHint"));
    r.video().loaded = true;
    ASSERT_TRUE(r.d.tapObject("btnVewAds"));
    // Leaves the level with the video started and its reward still to come.
    ASSERT_TRUE(r.d.tapObject("buttonMenu"));
    r.d.frames(15);
    ASSERT_EQ(r.d.scene(), "MapsLevel");
    if (c.firedOnMap) {
        r.video().fireRewarded();
        r.video().fireClosed();
    }
    r.d.frames(30);
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_HINT_AMOUNT, -1), 0)
        << "the map grants nothing";
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, -1), 0);

    // When the reward fired on the map, no frame is run between here and the checks, so the new
    // header must have credited it by the time the level is open.
    r.openLevel(4);
    if (!c.firedOnMap) {
        ASSERT_TRUE(r.d.tapObject(c.pressOnNext));
        // Putting the panel away must not forget which button was pressed last.
        ASSERT_TRUE(r.d.tapObject("PanelCancel"));
        r.video().fireRewarded();
        // The reward only raises a flag; the header needs a frame to see it and pay.
        r.d.frames(1);
    }
    EXPECT_EQ(r.d.prefs().getInt(c.creditedKey, -1), 1);
    // The credited counter is 1, so the other must be exactly 0. One missing from the store would
    // read -1 and make the sum 0.
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_HINT_AMOUNT, -1) +
                  r.d.prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, -1),
              1);
    EXPECT_EQ(r.text("mTextToast"), c.toast);

    r.openLevel(5);
    r.d.frames(3);
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_HINT_AMOUNT, -1) +
                  r.d.prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, -1),
              1)
        << "a second header finds nothing left";
    EXPECT_FALSE(r.shown("mTextToast"));
}

INSTANTIATE_TEST_SUITE_P(Cases, LateReward,
                         ::testing::Values(Late{true, "", ControlGames::TEXT_SKIP_AMOUNT,
                                                "You received 1 Skip."},
                                           Late{false, "buttonSkip", ControlGames::TEXT_SKIP_AMOUNT,
                                                "You received 1 Skip."},
                                           Late{false, "buttonHint", ControlGames::TEXT_HINT_AMOUNT,
                                                "You received 1 Hint."}));

// The reward falls into the gap where the old header is gone and the new one has not yet run. It
// has to wait in the flag, without reaching for either header.
TEST(LateReward, ArrivingBetweenTwoHeadersNeverCrashesAndIsNotLost) {
    HelpRun r;
    r.play(3, {.frontier = 4});
    ASSERT_TRUE(r.d.tapObject("buttonSkip"));
    r.video().loaded = true;
    ASSERT_TRUE(r.d.tapObject("btnVewAds"));
    // The reward fires once the old screen has gone and before the new header's first frame.
    ControlData::mLevel = 4;
    ControlData::sendLevel();
    // This frame changes the scene; the one after the reward is the new header's first, and it
    // must already pay the skip.
    r.d.frames(1);
    r.video().fireRewarded();
    r.d.frames(1);
    EXPECT_EQ(r.d.scene(), "GamesScene11");
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, -1), 1);
    EXPECT_EQ(r.text("mTextToast"), "You received 1 Skip.");
}

}  // namespace
