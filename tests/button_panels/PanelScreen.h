#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "support/Driver.h"
#include "support/ScreenPatch.h"

// The button-panel levels as a player meets them: the level map has made the audio manager,
// then the level's own screen opens for its level number, so sounds, the header and the win
// record are the real ones.
namespace panels {

// One change to a level screen before it opens: a field of a component, or (component empty)
// a key of the object. A null value removes it.

struct Level {
    int number;         // place in play order
    std::string scene;  // its screen
};

inline const Level kTrafficLight{5, "GamesScene12"};
inline const Level kLightsInOrder{10, "GamesScene17"};
inline const Level kCards{11, "GamesScene18"};
inline const Level kColourFields{13, "GamesScene20"};
inline const Level kPaperCorners{23, "GamesScene30"};

// Opens the level's screen, patched when patches are given; false when it did not load.
bool openLevel(Driver& d, const Level& level, const std::vector<Patch>& patches = {});

std::string loadErrorText(Driver& d);
bool refusedAt(Driver& d, const std::string& object, const std::string& field,
               const std::string& says);

std::string spriteOf(Driver& d, const std::string& object);
// Clip names played since the mark.
std::vector<std::string> playedSince(Driver& d, size_t mark);
inline size_t soundMark(Driver& d) {
    return d.audio().played().size();
}

// A press as the control makes it, whether or not a finger could reach it (a paused level is
// under the support panel's dim).
inline void press(Driver& d, const std::string& control) {
    auto* b = d.get<eng::Button>(control);
    ASSERT_NE(b, nullptr) << "no button '" << control << "'";
    b->click();
}

// Puts the level in `status`: a pause as the player makes one, by opening the hint panel; a
// win or a loss directly, as a puzzle's result would.
void enterStatus(Driver& d, int status);
// Closes the support panel with its close button, which resumes play.
void closeHelpPanel(Driver& d);

inline bool won() {
    return ControlGames::inStatus == ControlGames::GAMES_WIN;
}

inline std::string name(const char* prefix, int i) {
    return prefix + std::to_string(i);
}

}  // namespace panels
