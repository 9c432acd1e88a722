#pragma once
#include "engine/core/ClassRegistry.h"

// A screw pinning a board through the hinge on its own object. Touched while playing, it
// clicks, unpins the board and disappears; the board hangs on the screws that are left and
// falls when none is.
class ObjectScrew : public eng::Behaviour {
public:
    static void describe(eng::ClassBuilder<ObjectScrew>& c);

    void onTouchDown(const eng::Touch& t) override;
};
