#pragma once
#include "engine/core/ClassRegistry.h"

// A piece that follows the finger while playing, keeping the offset at which it was grabbed
// and its depth, so it never jumps to centre on the finger.
class DragPiece : public eng::Behaviour {
public:
    eng::Vec3 v3_Offer;  // the piece's position minus the finger's, when the touch began

protected:
    void grab(const eng::Touch& t);
    void follow(const eng::Touch& t);
};
