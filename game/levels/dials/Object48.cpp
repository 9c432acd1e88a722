/*
 * Flags a touched clock hand for Scene48, which then calls setRotated with the new position.
 */
#include "game/levels/dials/Object48.h"

#include "engine/core/Log.h"
#include "game/levels/common/LevelDataChecks.h"

void Object48::describe(eng::ClassBuilder<Object48>& c) {
    c.validate([](Object48& h, eng::LoadContext& ctx) { refuseWithoutTouchArea(h.object(), ctx); });
}

void Object48::setRotated(int inID) {
    // Clockwise is negative, so position 9 gives -270 degrees.
    object().setWorldRotation(float(inID) * -kDegreesPerStep);
}

void Object48::onTouchDown(const eng::Touch&) {
    eng::log("Touch Here");
    isUpdate = true;
}
