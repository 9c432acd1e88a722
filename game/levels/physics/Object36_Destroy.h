#pragma once
#include "game/levels/common/TimedRemoval.h"

// A spark thrown by a bomb's fuse: it burns timeExits seconds, whatever the game status.
class Object36_Destroy : public TimedRemoval {
public:
    Object36_Destroy() : TimedRemoval(0.4f) {}

    static void describe(eng::ClassBuilder<Object36_Destroy>& c);
};
