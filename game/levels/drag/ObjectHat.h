#pragma once
#include <limits>

#include "engine/core/ClassRegistry.h"

// A hat that a touch lifts from yMin to yMax and lets sink straight back, showing for a moment
// what lies beneath; touches while it moves are ignored, and a lift under way always finishes.
class ObjectHat : public eng::Behaviour {
public:
    static constexpr int kResting = 0, kRising = 1, kSinking = 2;

    // Not a number until the screen gives them, so a missing one is reported only as missing.
    float yMin = std::numeric_limits<float>::quiet_NaN();  // resting height
    float yMax = std::numeric_limits<float>::quiet_NaN();  // top of the lift

    static void describe(eng::ClassBuilder<ObjectHat>& c);

    int state() const { return inStatusHat; }

    void onStart() override;
    void onFrame(float dt) override;
    void onTouchDown(const eng::Touch& t) override;

private:
    float mSpeedX = 5;  // vertical, in world units per second
    int inStatusHat = kResting;
};
