#pragma once
#include <string>
#include <vector>

#include "support/Driver.h"
#include "support/Kit.h"
#include "support/ScreenPatch.h"

// Drivers that see the building-block fixtures; sounds are loaded so played() names them.
DriverOptions blockOptions(int width = 1280, int height = 720);

// Opens the fixture screen `name` with the patches applied. False when the screen did not load.
inline bool openBlock(Driver& d, const std::string& name, const std::vector<Patch>& patches = {}) {
    return openPatched(d, name, patches);
}
