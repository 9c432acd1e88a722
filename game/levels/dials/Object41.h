#pragma once
#include "engine/core/ClassRegistry.h"

// One weight of the balance, as drawn on one pan: a touch flags it for the scale to move.
class Object41 : public eng::Behaviour {
public:
    int mMass = 0;
    bool isButton = false;

    static void describe(eng::ClassBuilder<Object41>& c);
    int returnMass() const { return mMass; }

    void onTouchDown(const eng::Touch&) override;
};
