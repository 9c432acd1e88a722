#pragma once
#include "game/levels/common/TimedRemoval.h"

// Short-lived feedback: removes its object once mTimeExits seconds of frame time have passed.
class ObjectGoodJob : public TimedRemoval {
public:
    ObjectGoodJob() : TimedRemoval(0) {}

    static void describe(eng::ClassBuilder<ObjectGoodJob>& c);
};
