// The level stands nearly still while a help panel is open, and a win or lose takes over.
#include "HelpRun.h"
#include "game/core/ControlObject.h"

namespace {

using G = ControlGames;

class OpenPanel : public ::testing::TestWithParam<const char*> {};

TEST_P(OpenPanel, PausesPlayAndSlowsTimeUntilClosed) {
    HelpRun r;
    r.play(3, {.hints = 1, .skips = 1});
    ASSERT_TRUE(r.d.tapObject(GetParam()));
    EXPECT_EQ(ControlGames::inStatus, G::GAMES_PAUSE);
    EXPECT_FLOAT_EQ(r.timeScale(), 0.02f);
    // Game time crawls: a real second moves a toast's clock by a fiftieth of a second.
    r.header().setTextToast("x");
    r.d.seconds(1);
    // The tolerance is a tenth of the expected 0.02 s drop, so a toast clock that stood still
    // would fail here just as one running at full speed would.
    EXPECT_NEAR(r.header().toastTimeLeft(), GameHeader::TIME_TOAST - 0.02f, 2e-3f);

    ASSERT_TRUE(r.d.tapObject("PanelCancel"));
    EXPECT_EQ(r.panelShown(), "");
    EXPECT_EQ(ControlGames::inStatus, G::GAMES_PLAY);
    EXPECT_FLOAT_EQ(r.timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Buttons, OpenPanel, ::testing::Values("buttonHint", "buttonSkip"));

struct Ended {
    const char* button;
    bool win;
};

class PanelAfterTheEnd : public ::testing::TestWithParam<Ended> {};

TEST_P(PanelAfterTheEnd, LeavesTheStatusAndIsClosedOnTheNextFrame) {
    const Ended& c = GetParam();
    HelpRun r;
    r.play(3, {.hints = 1, .skips = 1});
    if (c.win)
        ControlObject::bornEffectWins();
    else
        ControlObject::bornEffectLose();
    // Read after the win or lose call and not written as a constant, so the same body serves both
    // endings: whatever status the ending set must survive the press and the closing.
    int32_t ended = ControlGames::inStatus;
    r.d.frames(5);
    // Pressed in the frame the header runs after: the press opens, the header closes.
    if (std::string(c.button) == "buttonHint")
        r.header().buttonHint();
    else
        r.header().buttonSkip();
    // The button handler was called directly and no frame has run since, so the opened panel can
    // still be seen. The single frame below is the one in which the header closes it.
    EXPECT_TRUE(r.shown("mPanelSupport"));
    EXPECT_EQ(ControlGames::inStatus, ended);
    r.d.frames(1);
    EXPECT_EQ(r.panelShown(), "");
    EXPECT_EQ(ControlGames::inStatus, ended);
    EXPECT_FLOAT_EQ(r.timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelAfterTheEnd,
                         ::testing::Values(Ended{"buttonHint", true}, Ended{"buttonSkip", true},
                                           Ended{"buttonHint", false}, Ended{"buttonSkip", false}));

// The order is the reverse of PanelAfterTheEnd: the panel is up first and the win comes second.
// Being a plain TEST, it takes no parameter although it shares its name with the fixture above.
TEST(OpenPanel, AWinWhileTheHintTextIsUpClosesItInTheSameFrame) {
    HelpRun r;
    r.play(3, {.hints = 1});
    ASSERT_TRUE(r.d.tapObject("buttonHint"));
    ASSERT_TRUE(r.d.tapObject("PanelHintBtn"));
    ASSERT_EQ(r.panelShown(), "mPanelIcHint");
    ControlObject::bornEffectWins();
    r.d.frames(1);
    EXPECT_EQ(r.panelShown(), "");
    EXPECT_FLOAT_EQ(r.timeScale(), 1.0f);
    EXPECT_EQ(ControlGames::inStatus, G::GAMES_WIN);
    EXPECT_EQ(r.levelStatus(3), G::LEVEL_WIN);
    EXPECT_FALSE(r.shown("mPanelWin"));
    // At 60 frames a second this is 156 frames, just over the 150 the header waits before it shows
    // the win panel. The check above proves the panel is not there at once.
    r.d.seconds(2.6);
    EXPECT_TRUE(r.shown("mPanelWin"));
}

TEST(OpenPanel, AVideoRewardWhileAnOfferIsUpIsCreditedAndThePanelStays) {
    HelpRun r;
    r.play(3, {.skips = 2});
    ASSERT_TRUE(r.d.tapObject("buttonSkip"));
    r.video().fireRewarded();  // a video started on an earlier screen
    r.d.frames(1);
    // Two skips were stored and the reward adds one, giving 3. The default of -1 keeps a missing
    // key apart from a stored zero.
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, -1), 3);
    EXPECT_EQ(r.panelShown(), "mPanelSkip");
    EXPECT_EQ(ControlGames::inStatus, G::GAMES_PAUSE);
}

}  // namespace
