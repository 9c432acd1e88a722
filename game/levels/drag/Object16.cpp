/*
 * Hands touches to DragPiece: touch down stores the offset through grab, and each drag then moves
 * the board through follow, logging both.
 */
#include "game/levels/drag/Object16.h"

#include "engine/core/Log.h"
#include "game/levels/common/LevelDataChecks.h"

void Object16::describe(eng::ClassBuilder<Object16>& c) {
    c.validate([](Object16& o, eng::LoadContext& ctx) { refuseWithoutTouchArea(o.object(), ctx); });
}

void Object16::onTouchDown(const eng::Touch& t) {
    eng::log("Mouse Down ");
    grab(t);
}

void Object16::onTouchDrag(const eng::Touch& t) {
    eng::log("Mouse Grag ");
    follow(t);
}
