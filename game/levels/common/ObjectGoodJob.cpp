#include "game/levels/common/ObjectGoodJob.h"

#include "engine/core/Engine.h"

void ObjectGoodJob::describe(eng::ClassBuilder<ObjectGoodJob>& c) {
    c.field("mTimeExits", &ObjectGoodJob::mTimeExits);
}

void ObjectGoodJob::onFrame(float dt) {
    mTimeExits -= dt;
    if (mTimeExits <= 0) engine().destroy(&object());
}
