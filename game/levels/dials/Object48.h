#pragma once
#include "engine/core/ClassRegistry.h"

// One hand of the clock: a touch flags it (in any game status) for the clock to turn.
class Object48 : public eng::Behaviour {
public:
    static constexpr float kDegreesPerStep = 30;
    bool isUpdate = false;

    static void describe(eng::ClassBuilder<Object48>& c);
    // Points the hand at position inID: 0 is twelve o'clock, each step 30 degrees clockwise.
    void setRotated(int inID);

    void onTouchDown(const eng::Touch&) override;
};
