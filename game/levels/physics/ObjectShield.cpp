/*
 * Compares the height with kFloor each frame; the alive test prevents a second destroy.
 */
#include "game/levels/physics/ObjectShield.h"

#include "engine/runtime/Engine.h"

void ObjectShield::onFrame(float) {
    if (object().alive() && object().worldPosition().y < kFloor) engine().destroy(&object());
}
