#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

// A short shake and red flash of what a wrong entry just reset, so a reset never happens in
// silence. It only moves and tints: the puzzle's rules, data and sounds are untouched, moves and
// colour changes the puzzle makes meanwhile are kept, and it runs on real time, so it plays while
// the game is paused or won. Calling it again while it plays starts it over; it ends with the
// object if the object is removed first.
// `flash` false: the shake alone, for a wrong try that left its object as it was.
void showResetFeedback(eng::GameObject& what, bool flash = true);
// The same for a row of images that were reset together (unset entries are skipped).
void showResetFeedback(const std::vector<eng::Ref<eng::Image>>& images);
