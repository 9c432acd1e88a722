#pragma once
#include "engine/core/ClassRegistry.h"

// The POKE! button: a touch while playing clicks and starts a poke of the hand (the object
// tagged "hand"), which may ignore it. Outside play a touch is silent.
class ObjectPoke : public eng::Behaviour {
public:
    static void describe(eng::ClassBuilder<ObjectPoke>& c);

    void onTouchDown(const eng::Touch& t) override;
};
