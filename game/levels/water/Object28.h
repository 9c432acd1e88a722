#pragma once
#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

// Something swimming in the toilet bowl: drawn at a random size, it swims at its own speed
// from one random whole-number point of the bowl (x -2 to 1, y 0 to 1) to the next, each leg
// timed from its length. Once the toilet is flushed (inButton not 0) every new leg makes for
// the drain (mDrain; without one, (6, 8) beyond the top edge), and a swimmer that gets there
// whirls down it and is gone. New legs start only while playing; a swirl under way finishes.
class Object28 : public eng::Behaviour {
public:
    static constexpr float kSinkRadius = 0.45f;  // this close to the drain it goes down
    static constexpr float kSinkSeconds = 0.8f;

    eng::Ref<eng::GameObject> mDrain;  // where the flush takes it; may be left out

    static void describe(eng::ClassBuilder<Object28>& c);

    float speed() const { return mSpeed; }
    eng::Vec3 target() const { return mVectorTarget; }
    eng::Vec3 flushPoint() const;
    bool sinking() const { return sinkTime >= 0; }

    void onStart() override;
    void onFrame(float dt) override;

private:
    eng::Vec3 pickPoint();
    void headFor(eng::Vec3 point);
    bool reachedTheDrain() const;
    void startSinking();
    void passThroughOthers();
    void sink(float dt);

    float mSpeed = 0;
    eng::Vec3 mVectorTarget;
    float mTimeUpdate = 0;
    eng::Ref<eng::RigidBody> mRigid;
    float sinkTime = -1;  // seconds of the swirl so far; below 0 while swimming
    eng::Vec3 sinkFrom;
    float sinkScale = 1;
};
