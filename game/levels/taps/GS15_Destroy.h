#pragma once
#include "engine/core/ClassRegistry.h"

// On the spark and explosion templates: a copy removes itself once timeExits seconds have
// passed, whatever the game status. The templates are prefabs, so only copies ever count.
class GS15_Destroy : public eng::Behaviour {
public:
    float timeExits = 0;

    static void describe(eng::ClassBuilder<GS15_Destroy>& c);

    void onFrame(float dt) override;
};
