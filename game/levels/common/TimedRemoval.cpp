/*
 * Counts frame time down; a start of 0 ends on the first frame.
 */
#include "game/levels/common/TimedRemoval.h"

#include "engine/runtime/Engine.h"

void TimedRemoval::onFrame(float dt) {
    mSecondsLeft -= dt;
    if (mSecondsLeft <= 0) engine().destroy(&object());
}
