#pragma once
#include "game/levels/common/TimedRemoval.h"

// On the spark and explosion templates: a copy removes itself once timeExits seconds have
// passed, whatever the game status. The templates are prefabs, so only copies ever count.
class GS15_Destroy : public TimedRemoval {
public:
    GS15_Destroy() : TimedRemoval(0) {}

    static void describe(eng::ClassBuilder<GS15_Destroy>& c);
};
