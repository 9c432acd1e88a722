#pragma once
#include "engine/core/ClassRegistry.h"

// Something that drops away (a cover, a lid): once it has fallen far below the play field it
// is removed, in every game status, so a body no longer seen stops costing physics time.
class ObjectShield : public eng::Behaviour {
public:
    static constexpr float kFloor = -20;

    void onFrame(float dt) override;
};
