#pragma once
#include "engine/core/ClassRegistry.h"

// A bottle to spill: the first to fall below -2.6 while playing wins the level.
class ObjectBottle : public eng::Behaviour {
public:
    static constexpr float kSpilled = -2.6f;

    void onFrame(float dt) override;
};
