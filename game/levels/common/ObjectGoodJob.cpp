/*
 * Exposes the countdown inherited from TimedRemoval to screens as mTimeExits.
 */
#include "game/levels/common/ObjectGoodJob.h"

void ObjectGoodJob::describe(eng::ClassBuilder<ObjectGoodJob>& c) {
    c.field("mTimeExits", &ObjectGoodJob::mSecondsLeft);
}
