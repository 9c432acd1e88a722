#pragma once
#include "engine/core/ClassRegistry.h"

// Marks the screen whose number is read by turning the picture round in one's head; the code
// and its checker are ordinary pieces of the screen.
class Scene47 : public eng::Behaviour {};
