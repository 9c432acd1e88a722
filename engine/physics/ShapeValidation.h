#pragma once
#include <string>

#include "engine/physics/PhysicsTypes.h"

namespace eng {

// Why Box2D could not take this shape as it stands, or empty when it can. Box2D asserts on
// degenerate input and silently replaces a non-convex outline by its hull, so both are caught
// here, where the level author can still be told which shape is wrong.
std::string shapeError(const ShapeDef& def);

}  // namespace eng
