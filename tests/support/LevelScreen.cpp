/*
 * Opens single level screens with the audio manager in place, and moves a level in and out of its
 * states. The status is shared through ControlGames, so it belongs to the whole process and not to
 * one driver.
 */
#include "support/LevelScreen.h"

#include <gtest/gtest.h>

#include "game/core/ControlAudio.h"
#include "game/core/ControlData.h"

bool openLevelScreen(Driver& d, const Level& level, const std::vector<Patch>& patches) {
    // The map is opened only when no audio manager exists yet; later calls go straight to the
    // level.
    if (!ControlAudio::_instance && !d.open("MapsLevel")) {
        ADD_FAILURE() << "the level map did not open: " << d.loadErrorText();
        return false;
    }
    if (!ControlAudio::_instance) {
        ADD_FAILURE() << "the level map brought no audio manager, so no sound could be heard";
        return false;
    }
    ControlData::mLevel = level.number;
    if (!openPatched(d, level.scene, patches)) return false;
    d.frames(1);
    return true;
}

// A failed ASSERT leaves only this function, so the caller still runs on.
void enterStatus(Driver& d, int status) {
    if (status != ControlGames::GAMES_PAUSE) {
        ControlGames::inStatus = status;
        return;
    }
    ASSERT_TRUE(d.tapObject("buttonHint"));
    ASSERT_NE(d.shown("mPanelSupport"), nullptr) << "the hint button opens the support panel";
    ASSERT_EQ(ControlGames::inStatus, ControlGames::GAMES_PAUSE);
}

void closeHelpPanel(Driver& d) {
    ASSERT_TRUE(d.tapObject("PanelCancel"));
    ASSERT_NE(ControlGames::inStatus, ControlGames::GAMES_PAUSE);
}
