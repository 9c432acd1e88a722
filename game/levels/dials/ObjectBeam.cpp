/*
 * Sets the object's rotation each frame from the positions of mLeft and mRight.
 */
#include "game/levels/dials/ObjectBeam.h"

#include <cmath>
#include <numbers>

void ObjectBeam::describe(eng::ClassBuilder<ObjectBeam>& c) {
    c.field("mLeft", &ObjectBeam::mLeft).required().field("mRight", &ObjectBeam::mRight).required();
}

void ObjectBeam::onFrame(float) {
    if (!mLeft || !mRight) return;
    eng::Vec3 l = mLeft->worldPosition(), r = mRight->worldPosition();
    // With mRight 1 across and 1 below mLeft this gives -45.
    float deg = std::atan2(r.y - l.y, r.x - l.x) * 180.0f / std::numbers::pi_v<float>;
    object().setWorldRotation(deg);
}
