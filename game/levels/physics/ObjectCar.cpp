/*
 * Moves a car by touch. onStart looks up the body that onTouchDown pushes or stops, depending on
 * the game status, while onFrame removes the car once it is below kFloor.
 */
#include "game/levels/physics/ObjectCar.h"

#include "engine/physics/RigidBody.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/LevelDataChecks.h"

void ObjectCar::describe(eng::ClassBuilder<ObjectCar>& c) {
    c.field("mVelocity", &ObjectCar::mVelocity).validate([](ObjectCar& car, eng::LoadContext& ctx) {
        refuseWithoutBody(car.object(), "mRigid", ctx);
        refuseWithoutTouchArea(car.object(), ctx);
    });
}

void ObjectCar::onStart() {
    mRigid = object().get<eng::RigidBody>();
}

void ObjectCar::onFrame(float) {
    // No status test here, so a car that falls after the level has ended is removed too.
    if (object().worldPosition().y < kFloor) remove();
}

void ObjectCar::onTouchDown(const eng::Touch&) {
    if (!mRigid) return;
    if (ControlGames::inStatus == ControlGames::GAMES_PLAY) {
        // mVelocity is applied as a force, not set as the speed.
        mRigid->addForce(mVelocity);
        if (auto* audio = ControlAudio::_instance) audio->mSoundButton();
    } else {
        mRigid->setVelocity({0, 0});
    }
}
