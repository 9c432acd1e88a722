/*
 * Fills the shared table of solutions, keyed by level number, by handing it to each puzzle family
 * in turn.
 */
#pragma once
// Every level's solution, one header a family of puzzles; each adds its levels here.
#include "tests/playthrough/Playthrough.h"
#include "tests/playthrough/solutions/Dials.h"
#include "tests/playthrough/solutions/Drag.h"
#include "tests/playthrough/solutions/FirstLevels.h"
#include "tests/playthrough/solutions/Letters.h"
#include "tests/playthrough/solutions/PhysicsLevels.h"
#include "tests/playthrough/solutions/RemainingLevels.h"
#include "tests/playthrough/solutions/Taps.h"
#include "tests/playthrough/solutions/WaterLevels.h"

namespace playthrough {

// The flag is one for the whole program, so later calls return at once. Families assign by level
// number, so a number used twice would keep the later entry.
inline void Playthrough::loadSolutions() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    addFirstLevels(solutions());
    addLetters(solutions());
    addPhysicsLevels(solutions());
    addRemainingLevels(solutions());
    addTaps(solutions());
    addDrag(solutions());
    addDials(solutions());
    addWaterLevels(solutions());
}

}  // namespace playthrough
