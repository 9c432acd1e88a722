#pragma once
#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

// A car the player pushes: each touch while playing adds mVelocity to its body as a force for
// one physics step; a touch in any other status stops it dead. Once it has fallen below -20
// the behaviour leaves the car, which the physics then carries on alone.
class ObjectCar : public eng::Behaviour {
public:
    static constexpr float kFloor = -20;
    eng::Vec2 mVelocity;

    static void describe(eng::ClassBuilder<ObjectCar>& c);

    void onStart() override;
    void onFrame(float dt) override;
    void onTouchDown(const eng::Touch& t) override;

private:
    eng::Ref<eng::RigidBody> mRigid;
};
