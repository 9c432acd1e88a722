#pragma once
#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

// A bomb with a lit fuse: while playing it throws a spark copy of mObjEffect at mObjPos every
// timeBornFire seconds, and while held it is steered by its velocity (mSpeed) towards the
// finger plus the grab offset. A target at kFloor or lower leaves its course unchanged, so a
// bomb sent down keeps going into the water (one resting under the finger sets off towards
// it); letting go stops it. Its object carries the tag "win" and a dynamic body, whose linear
// damping (level data) slows a bomb knocked by another to a stop; a held bomb is steered
// undamped, at mSpeed.
class Object36 : public eng::Behaviour {
public:
    static constexpr float kFloor = -2.1f;

    eng::Ref<eng::GameObject> mObjPos;
    eng::Ref<eng::GameObject> mObjEffect;
    float timeBornFire = 0.1f;
    float mSpeed = 6;

    static void describe(eng::ClassBuilder<Object36>& c);

    bool held() const { return isHeld; }

    void onStart() override;
    void onFrame(float dt) override;
    void onTouchDown(const eng::Touch& t) override;
    void onTouchUp(const eng::Touch& t) override;

private:
    void bornFire();
    void steerTowards(eng::Vec3 touchPoint);

    float timeUpdate = 0;
    eng::Vec3 v3_Offer;
    eng::Ref<eng::RigidBody> mRigid;
    float knockedDamping = 0;  // the body's damping from the screen, lifted while held
    bool isHeld = false;
    bool isWaiting = false;  // held on the finger, not moving
};
