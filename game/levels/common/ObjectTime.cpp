#include "game/levels/common/ObjectTime.h"

#include "game/core/ControlGames.h"

void ObjectTime::describe(eng::ClassBuilder<ObjectTime>& c) {
    c.field("timeExits", &ObjectTime::timeExits).field("mScale", &ObjectTime::mScale);
}

void ObjectTime::onCreate() {
    timeUpdate = timeExits;
}

void ObjectTime::onFrame(float dt) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY || timeUpdate <= 0) return;
    timeUpdate -= dt;
    // Time that ran out inside this frame leaves the bar at its last height rather than 0.
    if (timeUpdate < 0) return;
    eng::Vec3 s = object().scale();
    object().setScale({s.x, timeUpdate / timeExits * mScale, 1});
}
