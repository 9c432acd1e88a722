#pragma once
#include "engine/core/ClassRegistry.h"

// A removable object: gone with the destroy sound when touched while playing, or once it has
// fallen below the play field (y < -10), in any game status. `mLeave`, when the screen gives
// one, is made where a touch took it away, so that it can be seen leaving (a napkin sliding
// off) rather than vanish.
class ObjectDestroy : public eng::Behaviour {
public:
    static constexpr float kFloor = -10;

    const eng::Prefab* mLeave = nullptr;

    static void describe(eng::ClassBuilder<ObjectDestroy>& c);

    void onFrame(float dt) override;
    void onTouchDown(const eng::Touch& t) override;

private:
    void vanish(bool touched);
};
