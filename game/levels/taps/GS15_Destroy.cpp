#include "game/levels/taps/GS15_Destroy.h"

#include "engine/core/Engine.h"

void GS15_Destroy::describe(eng::ClassBuilder<GS15_Destroy>& c) {
    c.field("timeExits", &GS15_Destroy::timeExits).required();
}

void GS15_Destroy::onFrame(float dt) {
    timeExits -= dt;
    if (timeExits <= 0 && object().alive()) engine().destroy(&object());
}
