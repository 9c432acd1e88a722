/*
 * Exposes mSecondsLeft as timeExits, so a screen can replace the constructor's 0.4 seconds.
 */
#include "game/levels/physics/Object36_Destroy.h"

void Object36_Destroy::describe(eng::ClassBuilder<Object36_Destroy>& c) {
    c.field("timeExits", &Object36_Destroy::mSecondsLeft);
}
