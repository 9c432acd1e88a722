#pragma once
#include "engine/core/ClassRegistry.h"

// A restart object: touching it reopens the current level, whatever the game status.
class ObjectLose : public eng::Behaviour {
public:
    static void describe(eng::ClassBuilder<ObjectLose>& c);

    void onTouchDown(const eng::Touch& t) override;
};
