/*
 * Points the object's top at the finger: a touch down sets isUpdate, each drag works out the angle
 * afresh from the object's position, and a touch up clears the flag.
 */
#include "game/levels/dials/Object46.h"

#include <cmath>

#include "game/core/ControlAudio.h"
#include "game/levels/common/LevelDataChecks.h"

namespace {
constexpr float kCentre = 1e-4f;
}

void Object46::describe(eng::ClassBuilder<Object46>& c) {
    c.needs([](Object46& o, eng::LoadContext& ctx) { refuseWithoutTouchArea(o.object(), ctx); });
}

void Object46::onTouchDown(const eng::Touch&) {
    isUpdate = true;
    if (auto* audio = ControlAudio::_instance) audio->mSoundNumber();
}

void Object46::onTouchDrag(const eng::Touch& t) {
    if (!isUpdate) return;
    eng::Vec2 up = t.world.xy() - object().worldPosition().xy();
    if (up.length() <= kCentre) return;
    // Measured counter-clockwise from straight up: a finger directly to the right gives -90, one
    // to the left 90.
    float degrees = std::atan2(-up.x, up.y) * 180.0f / eng::kPi;
    // Straight below reads as -180 when x is -0; the wheel says 180 either way.
    object().setWorldRotation(degrees <= -180 ? degrees + 360 : degrees);
}

void Object46::onTouchUp(const eng::Touch&) {
    isUpdate = false;
}
