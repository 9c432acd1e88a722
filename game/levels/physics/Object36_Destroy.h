#pragma once
#include "engine/core/ClassRegistry.h"

// A spark thrown by a bomb's fuse: it burns timeExits seconds, whatever the game status.
class Object36_Destroy : public eng::Behaviour {
public:
    float timeExits = 0.4f;

    static void describe(eng::ClassBuilder<Object36_Destroy>& c);

    void onFrame(float dt) override;
};
