/*
 * Turns a touch during play into a shaking wrong try; loading refuses an object without a touch
 * area, because no touch could ever reach it.
 */
#include "game/levels/common/ObjectWrongTry.h"

#include "game/core/ControlGames.h"
#include "game/levels/common/LevelDataChecks.h"
#include "game/levels/common/WrongTry.h"

void ObjectWrongTry::describe(eng::ClassBuilder<ObjectWrongTry>& c) {
    c.validate(
        [](ObjectWrongTry& w, eng::LoadContext& ctx) { refuseWithoutTouchArea(w.object(), ctx); });
}

void ObjectWrongTry::onTouchDown(const eng::Touch&) {
    if (ControlGames::inStatus == ControlGames::GAMES_PLAY)
        raiseWrongTry(object(), WrongLook::Shake);
}
