/*
 * Presses the level header's buttons and checks what they leave behind: the next scene, the stored
 * audio switches, their icons and the press sound. Replay, menu and next do not change the scene
 * at once but after a short wait counted in kExitFrames, so the tests step up to that frame and
 * look on both sides of it. Whether an audio manager exists depends on how the level was reached:
 * one opened from the map has it, one opened alone does not, and the buttons must work either way.
 */
#include <algorithm>

#include "RoadFixture.h"
#include "game/core/ControlAudio.h"
#include "game/services/OptionalManagers.h"

namespace {

// One way of leaving a level. With wonFirst the level is won before the press, which can change
// the scene that follows.
struct LeaveCase {
    const char* name;
    bool wonFirst;
    const char* button;
    int level;
    const char* expectedScene;
};

class HeaderLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(HeaderLeave, ShowsTheDelayPanelAndLeavesAfterTwoTenthsOfASecond) {
    const LeaveCase& c = GetParam();
    Road r;
    r.openLevel(c.level);
    r.d.frames(1);
    if (c.wonFirst) {
        r.win();
        r.d.frames(30);  // inside the 2.5 s before the end-of-level panel
    }
    std::string before = r.d.scene();
    // If the press left time at 0.02, the wait of 0.2 s would last 10 real seconds and the scene
    // would not change within kExitFrames.
    r.d.engine().setTimeScale(0.02f);  // whatever slowed time, leaving restores it
    ASSERT_TRUE(r.d.tapObject(c.button));
    EXPECT_TRUE(r.shown("mPanelDelay"));
    EXPECT_EQ(r.timeScale(), 1.0f);
    r.d.frames(kExitFrames - 1);
    EXPECT_EQ(r.d.scene(), before);
    r.d.frames(1);
    EXPECT_EQ(r.d.scene(), c.expectedScene);
}

// A win moves the current level on, so replay after winning level 7 opens GamesScene15, the next
// level, and not GamesScene14 again. The menu leads to the map in both cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderLeave,
    ::testing::Values(LeaveCase{"ReplayBeforeAWin", false, "buttonReplay", 7, "GamesScene14"},
                      LeaveCase{"ReplayAfterAWin", true, "buttonReplay", 7, "GamesScene15"},
                      LeaveCase{"ReplayOfLevelSixteen", false, "buttonReplay", 16, "GamesScene2"},
                      LeaveCase{"MenuBeforeAWin", false, "buttonMenu", 7, "MapsLevel"},
                      LeaveCase{"MenuAfterAWin", true, "buttonMenu", 7, "MapsLevel"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeaderButtons, TwoReplayPressesInsideTheWaitOpenTheLevelOnce) {
    Road r;
    r.openLevel(9);
    r.d.frames(1);
    ASSERT_TRUE(r.d.tapObject("buttonReplay"));
    ASSERT_TRUE(r.d.tapObject("buttonReplay"));
    r.d.frames(kExitFrames - 2);
    ASSERT_EQ(r.d.scene(), "GamesScene16");
    // Replaying level 9 reopens the scene of the same name, so the name cannot reveal a second
    // opening. The header's address can: it must still be the same object a second later.
    const GameHeader* reopened = &r.header();
    r.d.seconds(1);
    EXPECT_EQ(&r.header(), reopened) << "the second wait died with the screen it belonged to";
}

TEST(HeaderButtons, TwoNextPressesBothCountTowardTheRatingAndOpenTheSameLevel) {
    Road r;
    r.openLevel(9);
    r.winAndWaitForPanel();
    ASSERT_TRUE(r.d.tapObject("buttonNext"));
    ASSERT_TRUE(r.d.tapObject("buttonNext"));
    // Each press counts, but neither moves the level on; the win already did that, so both lead to
    // GamesScene17 and no level is skipped.
    EXPECT_EQ(ControlData::inRate, 2);
    r.d.frames(kExitFrames);
    EXPECT_EQ(r.d.scene(), "GamesScene17");
}

// The audio manager lives on the map; a level opened from it shares it.
class HeaderAudio : public ::testing::Test {
protected:
    // The map has to be opened first, since the audio manager is created there and then stays for
    // the level.
    HeaderAudio() : r(DriverOptions{}) {
        r.startReached(1);
        r.openLevel(1);
        r.d.frames(1);
    }
    // Counts over the whole sound log, which already holds earlier presses, so callers compare the
    // counts before and after.
    long buttonSounds() {
        auto& p = r.d.audio().played();
        return std::count(p.begin(), p.end(), std::string("button"));
    }
    Road r;
};

TEST_F(HeaderAudio, SwitchesToggleStoreAndRedrawTheirIcons) {
    ASSERT_NE(ControlAudio::_instance, nullptr);
    struct Step {
        const char* button;
        int music, sound;
        bool heard;  // the press sound plays with the switch as it was
    };
    // The steps build on each other and must keep their order. Pressing the sound button when
    // sound is on is still heard; the last press happens while it is off and stays silent,
    // although it ends with sound on.
    const Step steps[] = {
        {"buttonMusic", 0, 1, true},
        {"buttonMusic", 1, 1, true},
        {"buttonSound", 1, 0, true},
        {"buttonSound", 1, 1, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to music " + std::to_string(s.music) + ", sound " +
                     std::to_string(s.sound));
        long heardBefore = buttonSounds();
        ASSERT_TRUE(r.d.tapObject(s.button));
        EXPECT_EQ(ControlAudio::inMusic, s.music);
        EXPECT_EQ(ControlAudio::inSound, s.sound);
        EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_AUDIO_MUSIC, -1), s.music);
        EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_AUDIO_SOUND, -1), s.sound);
        EXPECT_EQ(r.sprite("buttonMusic"), s.music == 1 ? "ui/btnMusic" : "ui/btnMusicOff");
        EXPECT_EQ(r.sprite("buttonSound"), s.sound == 1 ? "ui/btnSound" : "ui/btnSoundOff");
        EXPECT_EQ(buttonSounds() - heardBefore, s.heard ? 1 : 0);
    }
}

TEST_F(HeaderAudio, ReplayAndMenuPlayThePressSound) {
    // Replay goes first because it leads back to a level, where the menu button is still there to
    // press.
    for (const char* button : {"buttonReplay", "buttonMenu"}) {
        SCOPED_TRACE(button);
        long before = buttonSounds();
        ASSERT_TRUE(r.d.tapObject(button));
        EXPECT_EQ(buttonSounds(), before + 1);
        // An ad opened by the press is closed before the wait is stepped through.
        r.closeAdIfShown();
        r.d.frames(kExitFrames);
    }
    EXPECT_EQ(r.d.scene(), "MapsLevel");
}

TEST(HeaderButtons, WithoutAnyManagerEveryButtonStillDoesItsPart) {
    Road r;  // a level opened on its own: no audio manager, no ad scheduler
    r.openLevel(5);
    r.d.frames(1);
    ASSERT_EQ(ControlAudio::_instance, nullptr);
    ASSERT_FALSE(OptionalManagers::hasAdsManager());
    ASSERT_TRUE(r.d.tapObject("buttonMusic"));
    ASSERT_TRUE(r.d.tapObject("buttonSound"));
    // With no manager to toggle it, the music switch keeps its value of 1 and its icon stays as it
    // was.
    EXPECT_EQ(ControlAudio::inMusic, 1);
    EXPECT_EQ(r.sprite("buttonMusic"), "ui/btnMusic");
    r.winAndWaitForPanel();
    ASSERT_TRUE(r.d.tapObject("buttonNext"));
    r.d.frames(kExitFrames);
    EXPECT_EQ(r.d.scene(), "GamesScene13");
    ASSERT_TRUE(r.d.tapObject("buttonMenu"));
    r.d.frames(kExitFrames);
    EXPECT_EQ(r.d.scene(), "MapsLevel");
}

}  // namespace
