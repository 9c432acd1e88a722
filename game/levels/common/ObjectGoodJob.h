#pragma once
#include "engine/core/ClassRegistry.h"

// Short-lived feedback: removes its object once mTimeExits seconds of frame time have passed.
class ObjectGoodJob : public eng::Behaviour {
public:
    float mTimeExits = 0;

    static void describe(eng::ClassBuilder<ObjectGoodJob>& c);

    void onFrame(float dt) override;
};
