#pragma once
#include "engine/core/ClassRegistry.h"

// A decoy: touching it while playing wins nothing and is answered as a wrong try (it shakes,
// the character says oops). It plays no sound of its own.
class ObjectWrongTry : public eng::Behaviour {
public:
    static void describe(eng::ClassBuilder<ObjectWrongTry>& c);

    void onTouchDown(const eng::Touch& t) override;
};
