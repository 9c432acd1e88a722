#pragma once
#include "engine/core/ClassRegistry.h"

// The ball of a ball level: the level is lost once it has fallen out of view (y < -10) while
// playing. It also answers each new touch with the touch burst while playing.
class ObjectBall : public eng::Behaviour {
public:
    static constexpr float kFloor = -10;

    void onFrame(float dt) override;
};
