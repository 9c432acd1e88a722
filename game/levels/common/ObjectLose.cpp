/*
 * Passes a touch straight on to ControlData::sendLevel; the validator makes sure that there is
 * something to touch.
 */
#include "game/levels/common/ObjectLose.h"

#include "game/core/ControlData.h"
#include "game/levels/common/LevelDataChecks.h"

void ObjectLose::describe(eng::ClassBuilder<ObjectLose>& c) {
    c.validate(
        [](ObjectLose& l, eng::LoadContext& ctx) { refuseWithoutTouchArea(l.object(), ctx); });
}

void ObjectLose::onTouchDown(const eng::Touch&) {
    ControlData::sendLevel();
}
