// The hint and skip buttons, the offers they open and what spending from the counters does.
#include "HelpRun.h"

namespace {

using G = ControlGames;

// One press of the hint button: the status stored for level 3, the counter at that moment and the
// inner panel expected. HelpRun::panelShown() joins names with + when several are up, so a match
// on one name also proves that none of the other four listed panels is showing.
struct HintPress {
    int32_t status;
    int hints;
    const char* panel;
};

class HintButton : public ::testing::TestWithParam<HintPress> {};

TEST_P(HintButton, OpensTheOfferThatFitsTheLevelAndTheCounter) {
    const HintPress& c = GetParam();
    HelpRun r;
    // play() stores this status only after the map has come up, so the start of the game does not
    // read it. That lets a case put LEVEL_LOCK on level 3 although the frontier is 4.
    r.play(3, {.frontier = 4, .status = c.status, .hints = c.hints});
    ASSERT_TRUE(r.d.tapObject("buttonHint"));
    EXPECT_EQ(r.panelShown(), c.panel);
    EXPECT_EQ(ControlGames::inStatus, G::GAMES_PAUSE);
    EXPECT_FLOAT_EQ(r.timeScale(), 0.02f);
    // Opening an offer spends nothing.
    EXPECT_EQ(ControlData::mHintAmount, c.hints);
    // The default of -1 tells a missing key from a stored 0, which matters for the cases that
    // start with no hints.
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_HINT_AMOUNT, -1), c.hints);
    EXPECT_EQ(r.levelStatus(3), c.status);
    // Wrapping the name in std::string compares the characters; two const char* would compare
    // addresses.
    if (std::string(c.panel) == "mPanelIcHint") {
        EXPECT_EQ(r.text("mHintText"), "Press the button POKE! to spill 3 bottles.");
    }
}

// For PLAY, LOCK and SKIP the counter picks the panel: 0 opens the shop, 1 or more opens the offer
// to spend one.
INSTANTIATE_TEST_SUITE_P(Cases, HintButton,
                         ::testing::Values(HintPress{G::LEVEL_PLAY, 0, "mPanelHintShop"},
                                           HintPress{G::LEVEL_PLAY, 1, "mPanelHint"},
                                           HintPress{G::LEVEL_PLAY, 12, "mPanelHint"},
                                           HintPress{G::LEVEL_LOCK, 2, "mPanelHint"},
                                           HintPress{G::LEVEL_SKIP, 1, "mPanelHint"},
                                           HintPress{G::LEVEL_SKIP, 0, "mPanelHintShop"},
                                           // The text is the player's already: shown at once, free.
                                           HintPress{G::LEVEL_HINT, 0, "mPanelIcHint"},
                                           HintPress{G::LEVEL_HINT, 5, "mPanelIcHint"},
                                           HintPress{G::LEVEL_SKIP_AND_HINT, 0, "mPanelIcHint"},
                                           HintPress{G::LEVEL_WIN, 0, "mPanelIcHint"},
                                           HintPress{G::LEVEL_WIN, 3, "mPanelIcHint"}));

// A hint spent from the offer, with what the level and the button show afterwards. hintsBefore has
// to be at least 1, because with 0 the first tap opens the shop panel instead.
struct HintSpend {
    int32_t statusBefore;
    int hintsBefore;
    int32_t statusAfter;
    const char* label;
    bool badge;
};

class SpendHint : public ::testing::TestWithParam<HintSpend> {};

TEST_P(SpendHint, ShowsTheTextKeepsThePanelOpenAndMarksTheLevel) {
    const HintSpend& c = GetParam();
    HelpRun r;
    r.play(3, {.frontier = 4, .status = c.statusBefore, .hints = c.hintsBefore});
    ASSERT_TRUE(r.d.tapObject("buttonHint"));
    ASSERT_TRUE(r.d.tapObject("PanelHintBtn"));
    EXPECT_EQ(r.panelShown(), "mPanelIcHint");
    EXPECT_EQ(r.text("mHintText"), "Press the button POKE! to spill 3 bottles.");
    EXPECT_EQ(ControlData::mHintAmount, c.hintsBefore - 1);
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_HINT_AMOUNT, -1), c.hintsBefore - 1);
    // A level in PLAY or LOCK becomes HINT, but a skipped one becomes SKIP_AND_HINT, so buying the
    // text does not lose the skip.
    EXPECT_EQ(r.levelStatus(3), c.statusAfter);
    EXPECT_EQ(r.text("textHint"), c.label);
    EXPECT_EQ(r.shown("mBtnHintAdd"), c.badge);
    EXPECT_EQ(ControlGames::inStatus, G::GAMES_PAUSE);
    EXPECT_FLOAT_EQ(r.timeScale(), 0.02f);

    // The next press finds the text paid for.
    ASSERT_TRUE(r.d.tapObject("PanelCancel"));
    ASSERT_TRUE(r.d.tapObject("buttonHint"));
    EXPECT_EQ(r.panelShown(), "mPanelIcHint");
    // The second look is free even when the counter has run out: the cases that start with 1 are
    // at 0 here and still get the text, not the shop.
    EXPECT_EQ(ControlData::mHintAmount, c.hintsBefore - 1);
}

// What is left decides the label: 0 reads + with mBtnHintAdd hidden, 2 and 9 are shown as digits,
// and 11 - 1 = 10 turns into two dots. The badge shows in each case that has hints left.
INSTANTIATE_TEST_SUITE_P(Cases, SpendHint,
                         ::testing::Values(HintSpend{G::LEVEL_PLAY, 1, G::LEVEL_HINT, "+", false},
                                           HintSpend{G::LEVEL_PLAY, 3, G::LEVEL_HINT, "2", true},
                                           HintSpend{G::LEVEL_LOCK, 10, G::LEVEL_HINT, "9", true},
                                           HintSpend{G::LEVEL_PLAY, 11, G::LEVEL_HINT, "..", true},
                                           HintSpend{G::LEVEL_SKIP, 1, G::LEVEL_SKIP_AND_HINT, "+",
                                                     false}));

// GoogleTest registers the parameterised cases as Cases/SpendHint, so this plain test can use the
// name SpendHint without mixing two fixtures in one suite.
TEST(SpendHint, WithAnEmptyCounterOffersTheVideoAndStoresNothing) {
    HelpRun r;
    r.play(3, {.hints = 1});
    ASSERT_TRUE(r.d.tapObject("buttonHint"));
    ControlData::mHintAmount = 0;  // spent elsewhere while the offer was up
    ASSERT_TRUE(r.d.tapObject("PanelHintBtn"));
    EXPECT_EQ(r.panelShown(), "mPanelHintShop");
    // Only the counter in memory was cleared, so the stored 1 shows that the refused spend wrote
    // nothing; storing 0 or a decremented value would be seen here.
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_HINT_AMOUNT, -1), 1);
    EXPECT_EQ(r.levelStatus(3), G::LEVEL_PLAY);
}

struct SkipPress {
    int32_t status;
    int skips;
    const char* panel;
};

class SkipButton : public ::testing::TestWithParam<SkipPress> {};

TEST_P(SkipButton, OffersASkipWhateverTheLevelsStatus) {
    const SkipPress& c = GetParam();
    HelpRun r;
    // With 4 hints in hand, the cases with 0 skips would open the wrong panel if the button looked
    // at the hint counter.
    r.play(3, {.frontier = 4, .status = c.status, .hints = 4, .skips = c.skips});
    ASSERT_TRUE(r.d.tapObject("buttonSkip"));
    EXPECT_EQ(r.panelShown(), c.panel);
    EXPECT_EQ(ControlGames::inStatus, G::GAMES_PAUSE);
    EXPECT_FLOAT_EQ(r.timeScale(), 0.02f);
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, -1), c.skips);
}

INSTANTIATE_TEST_SUITE_P(Cases, SkipButton,
                         ::testing::Values(SkipPress{G::LEVEL_PLAY, 0, "mPanelSkipShop"},
                                           SkipPress{G::LEVEL_PLAY, 1, "mPanelSkip"},
                                           SkipPress{G::LEVEL_HINT, 25, "mPanelSkip"},
                                           SkipPress{G::LEVEL_SKIP, 2, "mPanelSkip"},
                                           SkipPress{G::LEVEL_WIN, 1, "mPanelSkip"},
                                           SkipPress{G::LEVEL_WIN, 0, "mPanelSkipShop"}));

// Both counters start at 2, so each button leads to its spend offer. The buttons are pressed in
// both orders, because an inner panel left active would make panelShown() return
// mPanelHint+mPanelSkip.
TEST(HelpButtons, EachReplacesTheOtherOffer) {
    HelpRun r;
    r.play(3, {.hints = 2, .skips = 2});
    ASSERT_TRUE(r.d.tapObject("buttonHint"));
    ASSERT_TRUE(r.d.tapObject("PanelCancel"));
    ASSERT_TRUE(r.d.tapObject("buttonSkip"));
    EXPECT_EQ(r.panelShown(), "mPanelSkip");
    ASSERT_TRUE(r.d.tapObject("PanelCancel"));
    ASSERT_TRUE(r.d.tapObject("buttonHint"));
    EXPECT_EQ(r.panelShown(), "mPanelHint");
}

// A skip spent on one level. nextAfter is the stored status of level + 1, while levelMaxAfter is
// the highest level held in memory.
struct SkipSpend {
    int level, frontier;
    int32_t statusBefore;
    int skipsBefore;
    int32_t statusAfter;
    int32_t nextAfter;
    int levelMaxAfter;
};

class SpendSkip : public ::testing::TestWithParam<SkipSpend> {};

TEST_P(SpendSkip, MarksTheLevelUnlocksTheNextOnTheFrontierAndOpensTheMap) {
    const SkipSpend& c = GetParam();
    HelpRun r;
    r.play(c.level, {.frontier = c.frontier, .status = c.statusBefore, .skips = c.skipsBefore});
    ASSERT_TRUE(r.d.tapObject("buttonSkip"));
    ASSERT_TRUE(r.d.tapObject("PanelSkipBtn"));
    EXPECT_EQ(ControlData::mSkipAmount, c.skipsBefore - 1);
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, -1), c.skipsBefore - 1);
    EXPECT_EQ(r.levelStatus(c.level), c.statusAfter);
    EXPECT_EQ(r.levelStatus(c.level + 1), c.nextAfter);
    EXPECT_EQ(ControlData::mLevelMax, c.levelMaxAfter);
    EXPECT_EQ(ControlData::mLevel, c.level + 1);
    // Opening the offer slowed the engine to 0.02, and spending has to put it back to normal speed
    // on the way to the map.
    EXPECT_FLOAT_EQ(r.timeScale(), 1.0f);
    r.d.frames(1);
    EXPECT_EQ(r.d.scene(), "MapsLevel");
}

// On the frontier, skipping level 5 makes level 6 playable and raises the highest level from 5 to
// 6. With level 3 and frontier 7 the highest level stays 7, so it must not simply be set to level
// + 1.
INSTANTIATE_TEST_SUITE_P(Cases, SpendSkip,
                         ::testing::Values(
                             // The last skip on the frontier level.
                             SkipSpend{5, 5, G::LEVEL_PLAY, 1, G::LEVEL_SKIP, G::LEVEL_PLAY, 6},
                             SkipSpend{5, 5, G::LEVEL_HINT, 3, G::LEVEL_SKIP_AND_HINT,
                                       G::LEVEL_PLAY, 6},
                             // Below the frontier the next level is reached already.
                             SkipSpend{3, 7, G::LEVEL_PLAY, 2, G::LEVEL_SKIP, G::LEVEL_PLAY, 7},
                             // A won level can be skipped again and stays won.
                             SkipSpend{2, 6, G::LEVEL_WIN, 1, G::LEVEL_WIN, G::LEVEL_PLAY, 6}));

TEST(SpendSkip, WithAnEmptyCounterOffersTheVideoAndStaysOnTheLevel) {
    HelpRun r;
    r.play(3, {.skips = 1});
    ASSERT_TRUE(r.d.tapObject("buttonSkip"));
    ControlData::mSkipAmount = 0;
    ASSERT_TRUE(r.d.tapObject("PanelSkipBtn"));
    EXPECT_EQ(r.panelShown(), "mPanelSkipShop");
    // A skip that goes through reaches the map within one frame, so two frames are enough to
    // expose a scene change started by mistake.
    r.d.frames(2);
    EXPECT_EQ(r.d.scene(), "GamesScene10");
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_SKIP_AMOUNT, -1), 1);
    EXPECT_EQ(r.levelStatus(3), G::LEVEL_PLAY);
}

}  // namespace
