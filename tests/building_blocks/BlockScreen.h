#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Driver.h"
#include "support/ScreenPatch.h"

// One change to a fixture screen before it opens: a field of a component (component set) or a
// key of the object itself (component empty). A null value removes the field or key.

// Drivers that see the building-block fixtures; sounds are loaded so played() names them.
DriverOptions blockOptions(int width = 1280, int height = 720);

// Opens the fixture screen `name` with the patches applied, as a copy under the same name in a
// folder searched before the fixtures. False when the screen did not load.
bool openBlock(Driver& d, const std::string& name, const std::vector<Patch>& patches = {});

// The load errors of the last screen, one per line, for failure messages.
std::string loadErrorText(Driver& d);

// Clip names played since `from` (an index into the driver's played() list).
std::vector<std::string> playedSince(Driver& d, size_t from);
