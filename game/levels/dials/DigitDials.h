#pragma once
#include <string>
#include <vector>

#include "engine/core/LoadContext.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

// What the digit dials share: a press turns a dial one digit on, 9 back round to 0.
inline int nextDigit(int digit) {
    return digit >= 9 ? 0 : digit + 1;
}

// Refuses, under the context's field, digits a dial cannot show.
void refuseNonDigits(const std::vector<int>& digits, eng::LoadContext& ctx);
