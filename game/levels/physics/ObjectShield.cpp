#include "game/levels/physics/ObjectShield.h"

#include "engine/core/Engine.h"

void ObjectShield::onFrame(float) {
    if (object().alive() && object().worldPosition().y < kFloor) engine().destroy(&object());
}
