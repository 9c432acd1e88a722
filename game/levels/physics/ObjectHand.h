#pragma once
#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

// The poking hand: a body that patrols up and down between yMin and yMax at mSpeed in every
// game status. A poke (changeTouch, while playing and patrolling) sends it right at twice the
// speed from the height it has reached; past xMax it comes back at mSpeed, and below xMin it
// resumes its patrol with the velocity it had. stopHand stops it for good.
class ObjectHand : public eng::Behaviour {
public:
    enum State { RISING = 0, SINKING = 1, POKING = 2, RETURNING = 3, STOPPED = 5 };

    float xMax = 0, xMin = 0, yMin = 0, yMax = 0, mSpeed = 0;

    static void describe(eng::ClassBuilder<ObjectHand>& c);

    void changeTouch();
    void stopHand();
    int state() const { return inStatus; }

    void onStart() override;
    void onFrame(float dt) override;
    void onContact(eng::GameObject& other) override;

private:
    void setVelocity(eng::Vec2 v);

    int inStatus = RISING;
    eng::Ref<eng::RigidBody> mRigid;
    int inStatusOld = RISING;
    eng::Vec2 mSpeedOld;
    bool hitBottle = false;  // this poke touched a bottle, which may still be falling
};
