#pragma once
#include <string>
#include <vector>

#include "support/Driver.h"
#include "support/Kit.h"

// Screens of the physics and water puzzles as tests open them: the fixture screens and the
// level screens, optionally patched, with sounds loaded so the played clips can be named.
namespace physics_levels {

DriverOptions options(int width = 1280, int height = 720);
// Opens a fixture or level screen with the patches applied, a level screen after the level map
// as a player meets it; false when it did not load.
bool openScreen(Driver& d, const std::string& name, const std::vector<Patch>& patches = {});
int countPlayed(Driver& d, size_t mark, const std::string& clip);
// Runs frames until the next one would not step the physics, so a touch lands on a frame
// without a step.
void untilAFrameWithoutStep(Driver& d);

}  // namespace physics_levels
