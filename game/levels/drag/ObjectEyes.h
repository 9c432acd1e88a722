#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"

// Eyes that play animation inButton for inButton x 0.5 seconds when touched, then go back to
// idle; the animation controller's "mTag" selects the animation, 0 being idle.
class ObjectEyes : public eng::Behaviour {
public:
    static constexpr const char* kTag = "mTag";
    static constexpr float kSecondsPerNumber = 0.5f;
    // The first touches of a screen are not taken: they belong to whatever opened it.
    static constexpr float kStartDelay = 0.1f;

    int inButton = 0;  // the animation a touch plays

    static void describe(eng::ClassBuilder<ObjectEyes>& c);

    float secondsLeft() const { return timeExits; }

    void onStart() override;
    void onFrame(float dt) override;
    void onTouchDown(const eng::Touch& t) override;

private:
    eng::Ref<eng::Animator> ani;
    float timeExits = kStartDelay;
};
