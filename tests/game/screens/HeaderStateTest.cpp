/*
 * Checks what the level header shows in each state: hint texts, hint and skip counters, the toast,
 * and the support panel that a win or a lose closes. The header takes its input from statics in
 * ControlData and ControlGames, which the tests set before opening a level or between two frames.
 * Counters are redrawn on request flags, one per frame, while the toast and the wait for the end
 * panel run on game time and so stretch when time is slowed.
 */
#include <set>

#include "RoadFixture.h"

namespace {

TEST(HeaderHint, OfferedOnEveryLevelExceptThoseWithoutAHintText) {
    // Listed by level number, not scene number; the two differ, as level 1 is scene 9.
    const std::set<int> withoutHint = {1, 16, 30, 31, 32, 33, 34, 35, 36};  // scenes 9, 2, 37..43
    Road r;
    for (int level = 1; level <= ControlGames::LEVEL_MAX; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        r.openLevel(level);
        bool offered = !withoutHint.count(level);
        EXPECT_EQ(r.shown("buttonHint"), offered);
        // The label must be empty exactly where the button is hidden, so a hint cannot exist
        // without a way to reach it.
        EXPECT_EQ(r.text("mHintText").empty(), !offered);
        EXPECT_TRUE(r.shown("buttonSkip"));
    }
}

struct HintCase {
    int level;
    const char* text;
};

class HeaderHintText : public ::testing::TestWithParam<HintCase> {};

TEST_P(HeaderHintText, IsQuotedAsThePlayerReadsIt) {
    Road r;
    r.openLevel(GetParam().level);
    EXPECT_EQ(r.text("mHintText"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HeaderHintText,
    ::testing::Values(
        HintCase{2, "Codes is 1375."}, HintCase{3, "Press the button POKE! to spill 3 bottles."},
        HintCase{11, "Heart is red,\nDiamond is red,\nClup is black,\nSpade is black."},
        HintCase{13, "Red + Yellow = Orange\nRed + Blue = Purple\nBlue + Yellow = Green."},
        HintCase{17, "Drag the red circle to the center of the white rectangle"},
        HintCase{26, "It\xE2\x80\x99s New York."}, HintCase{27, "It\xE2\x80\x99s Batman."},
        HintCase{29, "Drag and drop the bombs into the water."},
        HintCase{37, "The color with the first letter is P-R-O."},
        HintCase{45, "Makes summation into multiplication."}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// One amount with its expected drawing: zero and below give "+" without a badge, 1 to 9 the digit,
// and ten or more "..", the last two with a badge.
struct CounterCase {
    int amount;
    const char* label;
    bool badge;
};

class HeaderCounters : public ::testing::TestWithParam<CounterCase> {};

TEST_P(HeaderCounters, DrawTheCountWithItsBadge) {
    const CounterCase& c = GetParam();
    Road r;
    // Set before opening, since the header draws both counters on the way in and no frame is run
    // before they are read.
    ControlData::mHintAmount = c.amount;
    ControlData::mSkipAmount = c.amount;
    r.openLevel(3);
    EXPECT_EQ(r.text("textHint"), c.label);
    EXPECT_EQ(r.text("textSkip"), c.label);
    EXPECT_EQ(r.shown("mBtnHintAdd"), c.badge);
    EXPECT_EQ(r.shown("mBtnSkipAdd"), c.badge);
    EXPECT_TRUE(r.shown("textHint"));
}

INSTANTIATE_TEST_SUITE_P(Amounts, HeaderCounters,
                         ::testing::Values(CounterCase{-3, "+", false}, CounterCase{0, "+", false},
                                           CounterCase{1, "1", true}, CounterCase{9, "9", true},
                                           CounterCase{10, "..", true},
                                           CounterCase{2147483647, "..", true}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -3 becomes Minus3.
                             int a = info.param.amount;
                             return a < 0 ? "Minus" + std::to_string(-a) : std::to_string(a);
                         });

TEST(HeaderCounters, RedrawOneRequestedLabelPerFrameHintFirst) {
    Road r;
    r.openLevel(3);
    r.d.frames(1);
    ControlData::mHintAmount = 3;
    ControlData::mSkipAmount = 4;
    // Both redraws are asked for at once, but a frame serves only one. The hint label goes first,
    // and the skip label keeps the "+" of its opening amount with its flag still raised until the
    // next frame.
    ControlData::isHintUpdate = ControlData::isSkipUpdate = true;
    r.d.frames(1);
    EXPECT_EQ(r.text("textHint"), "3");
    EXPECT_EQ(r.text("textSkip"), "+");
    EXPECT_FALSE(ControlData::isHintUpdate);
    EXPECT_TRUE(ControlData::isSkipUpdate);
    r.d.frames(1);
    EXPECT_EQ(r.text("textSkip"), "4");
    EXPECT_TRUE(r.shown("mBtnSkipAdd"));
    EXPECT_FALSE(ControlData::isSkipUpdate);
}

class HeaderToast : public ::testing::Test {
protected:
    HeaderToast() {
        r.openLevel(3);
        r.d.frames(1);
    }
    Road r;
};

TEST_F(HeaderToast, DisappearsWithItsTextAfterOneAndAHalfSeconds) {
    r.header().setTextToast("You received 1 Hint.");
    EXPECT_TRUE(r.shown("mTextToast"));
    EXPECT_EQ(r.text("mTextToast"), "You received 1 Hint.");
    // At 60 frames a second, 89 frames are about 1.48 s, just short of the end.
    r.d.frames(89);
    EXPECT_TRUE(r.shown("mTextToast"));
    r.d.frames(2);  // 1.5 s and the frame that counts it down below zero
    EXPECT_FALSE(r.shown("mTextToast"));
    EXPECT_EQ(r.text("mTextToast"), "");
}

TEST_F(HeaderToast, ANewToastReplacesTheOldAndRestartsTheTime) {
    r.header().setTextToast("first");
    r.d.seconds(1);
    r.header().setTextToast("second");
    // Two seconds after the first toast but one after the second: on the old timer it would have
    // vanished at 1.5 s. The further 0.55 s brings the new one to 1.55 s.
    r.d.seconds(1);
    EXPECT_TRUE(r.shown("mTextToast"));
    EXPECT_EQ(r.text("mTextToast"), "second");
    r.d.seconds(0.55);
    EXPECT_FALSE(r.shown("mTextToast"));
}

TEST_F(HeaderToast, LastsLongerWhileTimeIsSlowed) {
    r.d.engine().setTimeScale(0.02f);
    r.header().setTextToast("slow");
    r.d.seconds(3);
    EXPECT_TRUE(r.shown("mTextToast"));
    // Three real seconds at a scale of 0.02 use up 0.06 s of game time, leaving 1.44 s.
    EXPECT_NEAR(r.header().toastTimeLeft(), 1.5f - 3 * 0.02f, 1e-3f);
}

// The support panel as the hint and skip buttons leave it: open, play paused, time slowed.
void openSupportPanel(Road& r) {
    r.d.find("mPanelSupport")->setActive(true);
    ControlGames::inStatus = ControlGames::GAMES_PAUSE;
    r.d.engine().setTimeScale(0.02f);
}

TEST(HeaderSupportPanel, AWinClosesItInTheSameFrameAndShowsTheEndPanelOnce) {
    Road r;
    r.openLevel(3);
    r.d.frames(1);
    openSupportPanel(r);
    r.win();
    r.d.frames(1);
    EXPECT_FALSE(r.shown("mPanelSupport"));
    EXPECT_EQ(r.timeScale(), 1.0f);
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_WIN);

    // A hint press during the wait opens the panel again; the next frame closes it.
    r.d.frames(60);
    // Pauses play as well, so the next line has to put the win back.
    openSupportPanel(r);
    ControlGames::inStatus = ControlGames::GAMES_WIN;  // the buttons leave a win alone
    r.d.frames(1);
    EXPECT_FALSE(r.shown("mPanelSupport"));
    EXPECT_EQ(r.timeScale(), 1.0f);
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_WIN);

    // The wait is game time: the one slowed frame moved the clock on by a fiftieth of a frame.
    r.d.frames(kWinPanelFrames - 61);
    EXPECT_FALSE(r.shown("mPanelWin"));
    r.d.frames(1);
    EXPECT_TRUE(r.shown("mPanelWin"));
}

TEST(HeaderSupportPanel, ALoseClosesItAndNothingElse) {
    Road r;
    r.openLevel(3);
    r.d.frames(1);
    openSupportPanel(r);
    ControlObject::bornEffectLose();
    r.d.frames(1);
    EXPECT_FALSE(r.shown("mPanelSupport"));
    EXPECT_EQ(r.timeScale(), 1.0f);
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_LOSE);
    // Longer than the 2.5 s after which a win would bring up the end panel; after a lose neither
    // the panel nor a change of level may follow.
    r.d.seconds(3);
    EXPECT_FALSE(r.shown("mPanelWin"));
    EXPECT_EQ(r.d.scene(), "GamesScene10");
    EXPECT_EQ(ControlData::mLevel, 3);
}

TEST(HeaderSupportPanel, ItsCloseButtonResumesPlay) {
    Road r;
    r.openLevel(3);
    r.d.frames(1);
    openSupportPanel(r);
    ASSERT_TRUE(r.d.tapObject("PanelCancel"));
    EXPECT_FALSE(r.shown("mPanelSupport"));
    EXPECT_EQ(r.timeScale(), 1.0f);
    // Unlike a win or a lose, which keep their own status, closing by hand turns the pause back
    // into play.
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_PLAY);
}

TEST(HeaderSupportPanel, ItsDimKeepsTouchesFromTheHeaderBehindIt) {
    Road r;
    r.openLevel(3);
    r.d.frames(1);
    openSupportPanel(r);
    // A true result only says that a tap landed at the button's place. The delay panel would
    // appear with the press itself, so its absence shows that the header never received it.
    ASSERT_TRUE(r.d.tapObject("buttonMenu"));  // lands on the dim
    r.d.frames(kExitFrames);
    EXPECT_EQ(r.d.scene(), "GamesScene10");
    EXPECT_FALSE(r.shown("mPanelDelay"));
}

}  // namespace
