#include "game/levels/dials/DigitDials.h"

#include "game/levels/common/LevelDataChecks.h"

void refuseNonDigits(const std::vector<int>& digits, eng::LoadContext& ctx) {
    refuseEntriesOutside(digits, 0, 9, "a digit", ctx);
}

void refuseUnsetLabels(const std::vector<eng::Ref<eng::Label>>& labels, eng::LoadContext& ctx) {
    for (size_t i = 0; i < labels.size(); ++i)
        if (!labels[i]) ctx.error("label " + std::to_string(i) + " is not set");
}
