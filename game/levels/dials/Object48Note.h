#pragma once
#include "engine/core/ClassRegistry.h"

// The clock's note, put away once the clock is set.
class Object48Note : public eng::Behaviour {
public:
    void onFrame(float dt) override;
};
