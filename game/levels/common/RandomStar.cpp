/*
 * Draws two whole numbers from the engine's random source and spawns the touch effect there;
 * without an engine it does nothing.
 */
#include "game/levels/common/RandomStar.h"

#include "engine/runtime/Engine.h"
#include "game/core/ControlData.h"
#include "game/core/ControlObject.h"

void bornRandomStar() {
    eng::Engine* e = ControlData::engine();
    if (!e) return;
    int x = e->random().range(-6, 6);
    int y = e->random().range(-4, 4);
    ControlObject::bornEffectTouch({float(x), float(y), 0});
}
