#include "game/levels/physics/Object36_Destroy.h"

#include "engine/core/Engine.h"

void Object36_Destroy::describe(eng::ClassBuilder<Object36_Destroy>& c) {
    c.field("timeExits", &Object36_Destroy::timeExits);
}

void Object36_Destroy::onFrame(float dt) {
    timeExits -= dt;
    if (timeExits <= 0) engine().destroy(&object());
}
