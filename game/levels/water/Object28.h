#pragma once
#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

// Something swimming in the toilet bowl: drawn at a random size, it swims at its own speed
// from one random whole-number point of the bowl (x -2 to 1, y 0 to 1) to the next, each leg
// timed from its length. Once the toilet is flushed (inButton not 0) every new leg makes for
// (6, 8), beyond the top edge. New legs start only while playing.
class Object28 : public eng::Behaviour {
public:
    static void describe(eng::ClassBuilder<Object28>& c);

    float speed() const { return mSpeed; }
    eng::Vec3 target() const { return mVectorTarget; }

    void onStart() override;
    void onFrame(float dt) override;

private:
    eng::Vec3 pickPoint();
    void headFor(eng::Vec3 point);

    float mSpeed = 0;
    eng::Vec3 mVectorTarget;
    float mTimeUpdate = 0;
    eng::Ref<eng::RigidBody> mRigid;
};
