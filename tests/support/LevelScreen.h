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
#include "support/Kit.h"
#include "support/ScreenPatch.h"

// A level's screen as a player meets it: the level map has made the audio manager, then the
// level's own screen opens for its level number, so sounds, the header and the win record are
// the real ones.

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
bool openLevelScreen(Driver& d, const Level& level, const std::vector<Patch>& patches = {});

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
