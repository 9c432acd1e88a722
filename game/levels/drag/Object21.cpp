/*
 * Slides an object in a straight line to a fixed place after a touch. The touch only sets isMove;
 * onFrame does the moving and clears the flag on arrival.
 */
#include "game/levels/drag/Object21.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/LevelDataChecks.h"

namespace {
float length(eng::Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
}  // namespace

void Object21::describe(eng::ClassBuilder<Object21>& c) {
    c.field("mNewPos", &Object21::mNewPos)
        .required()
        .field("mSpeed", &Object21::mSpeed)
        .field("isMove", &Object21::isMove)
        .validate(
            [](Object21& o, eng::LoadContext& ctx) { refuseWithoutTouchArea(o.object(), ctx); });
}

void Object21::onStart() {
    // Replaces the loaded isMove and mSpeed, so the screen's values for them have no effect.
    isMove = false;
    mSpeed = kSpeed;
}

void Object21::onTouchDown(const eng::Touch&) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundNumber();
    isMove = true;
    eng::log("AAAA Move");
}

void Object21::onFrame(float dt) {
    if (!isMove) return;
    eng::Vec3 target{mNewPos.x, mNewPos.y, 0};
    eng::Vec3 at = object().worldPosition();
    eng::Vec3 way = target - at;
    float left = length(way), step = mSpeed * dt;
    // Landing on the target when the step reaches it prevents overshoot and a division by zero. At
    // speed 6 and dt 0.05 the step is 0.3, half of a remaining 0.6.
    at = step >= left ? target : at + way * (step / left);
    object().setWorldPosition(at);
    if (length(target - at) < kArrived) isMove = false;
}
