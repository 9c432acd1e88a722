#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

// The state of the one primary pointer this frame, for behaviours that poll it.
class Input {
public:
    bool touchBegan() const { return began_; }  // went down during this frame
    bool touchEnded() const { return ended_; }
    bool touching() const { return down_; }
    const Touch& touch() const { return touch_; }  // where it is now, or was last

private:
    friend class Engine;
    bool began_ = false, ended_ = false, down_ = false;
    Touch touch_;
};

}  // namespace eng
