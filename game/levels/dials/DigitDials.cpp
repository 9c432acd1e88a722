/*
 * Applies the shared range check with 0 and 9 as bounds.
 */
#include "game/levels/dials/DigitDials.h"

#include "game/levels/common/LevelDataChecks.h"

void refuseNonDigits(const std::vector<int>& digits, eng::LoadContext& ctx) {
    refuseEntriesOutside(digits, 0, 9, "a digit", ctx);
}
