#pragma once
#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"

// A beam that tilts to lie along the line between two objects (a balance's pans), turning
// about its own position.
class ObjectBeam : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> mLeft, mRight;

    static void describe(eng::ClassBuilder<ObjectBeam>& c);
    void onFrame(float dt) override;
};
