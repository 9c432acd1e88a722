#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

// One primary pointer; the mouse is the finger on desktop. Positions in target pixels.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    Vec2 position;
};

// The state of the one primary pointer this frame, for behaviours that poll it.
class Input {
public:
    bool touchBegan() const { return began_; }  // went down during this frame
    bool touchEnded() const { return ended_; }
    bool touching() const { return down_; }
    const Touch& touch() const { return touch_; }  // where it is now, or was last

private:
    friend class InputRouter;
    bool began_ = false, ended_ = false, down_ = false;
    Touch touch_;
};

}  // namespace eng
