/*
 * Tests the game status and the tag of whatever enters the sensor before it calls bornEffectWins.
 * createStar is a separate handler that spawns a burst and has no part in winning.
 */
#include "game/levels/common/ObjectWin.h"

#include "engine/physics/Collider.h"
#include "game/core/ControlConstant.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/RandomStar.h"

void ObjectWin::describe(eng::ClassBuilder<ObjectWin>& c) {
    c.handler("createStar", &ObjectWin::createStar)
        .validate([](ObjectWin& w, eng::LoadContext& ctx) {
            // One sensor is enough, so the object may carry solid colliders as well.
            for (auto* col : w.object().getAll<eng::Collider>())
                if (col->sensor) return;
            ctx.error("a goal area needs a trigger area (a collider with \"sensor\": true)");
        });
}

void ObjectWin::onSensorEnter(eng::GameObject& other) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (other.tag() != ControlConstant::mBall) return;
    ControlObject::bornEffectWins();
}

void ObjectWin::createStar() {
    bornRandomStar();
}
