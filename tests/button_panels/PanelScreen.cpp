/*
 * Brings a button-panel level to the state a test needs and reads back what came of it. openLevel
 * makes sure the audio manager exists, adds any patched copy, sets the level number and opens the
 * screen; the other helpers then work on that open screen or on the errors it left.
 */
#include "button_panels/PanelScreen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/core/ControlAudio.h"

namespace fs = std::filesystem;

namespace panels {
namespace {}  // namespace

bool openLevel(Driver& d, const Level& level, const std::vector<Patch>& patches) {
    // The map is opened only when no audio manager exists yet.
    if (!ControlAudio::_instance && !d.open("MapsLevel")) {
        ADD_FAILURE() << "the level map did not open: " << loadErrorText(d);
        return false;
    }
    if (!ControlAudio::_instance) {
        ADD_FAILURE() << "the level map brought no audio manager, so no sound could be heard";
        return false;
    }
    if (!patches.empty()) {
        fs::path dir =
            writePatchedCopy(std::string(QZ_SOURCE_ASSETS) + "/scenes/" + level.scene + ".json",
                             level.scene, patches);
        if (dir.empty()) return false;
        // Has to precede the open below, which looks the screen up by name.
        d.engine().resources().addSceneDir(dir.string());
    }
    // Set before the open, so the screen starts with its own level number in place.
    ControlData::mLevel = level.number;
    if (!d.open(level.scene)) return false;
    d.frames(1);
    return true;
}

// The ASSERTs leave only this helper, so a calling test runs on after a failure unless it checks
// for one.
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

std::string loadErrorText(Driver& d) {
    std::string s;
    for (auto& e : d.engine().loadErrors()) s += e.text() + "\n";
    return s;
}

bool refusedAt(Driver& d, const std::string& object, const std::string& field,
               const std::string& says) {
    // All three conditions must hold for the same error; matches spread over several do not count.
    for (auto& e : d.engine().loadErrors())
        if (e.object == object && e.field == field && e.message.find(says) != std::string::npos)
            return true;
    return false;
}

std::string spriteOf(Driver& d, const std::string& object) {
    auto* img = d.get<eng::Image>(object);
    // The bracketed text equals no sprite path, so a comparison fails with the reason in view
    // instead of crashing.
    if (!img) return "(no image " + object + ")";
    return img->sprite ? img->sprite->path : "(no sprite)";
}

std::vector<std::string> playedSince(Driver& d, size_t mark) {
    const auto& all = d.audio().played();
    // A mark beyond the end gives an empty list, not an invalid range.
    return {all.begin() + std::ptrdiff_t(std::min(mark, all.size())), all.end()};
}

}  // namespace panels
