#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

// How the object of a wrong try shows it: the shake and red flash of a try that reset it, the
// shake alone where the try changed nothing, or the object's own reaction (a wiggle the
// screen's animation already plays), which needs no shake on top.
enum class WrongLook { Reset, Shake, ItsOwn };

// Every try a puzzle judges wrong is raised here, so that all of them answer the same way
// within the frame: the object tried reacts and the level's character pulls its oops face.
// Looks only: the puzzle's rules, state and sounds are its own.
void raiseWrongTry(eng::GameObject& tried, WrongLook look);
// The same for a row of images tried or reset together (unset entries are skipped).
void raiseWrongTry(const std::vector<eng::Ref<eng::Image>>& tried, WrongLook look);
