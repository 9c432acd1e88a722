/*
 * Holds a weight's mass and turns a touch during play into the isButton flag, which Scene41 reads
 * and clears in its frame step.
 */
#include "game/levels/dials/Object41.h"

#include "game/core/ControlGames.h"
#include "game/levels/common/LevelDataChecks.h"

void Object41::describe(eng::ClassBuilder<Object41>& c) {
    c.field("mMass", &Object41::mMass).required().validate([](Object41& w, eng::LoadContext& ctx) {
        // A mass of 0 could change pans without moving the balance.
        if (w.mMass <= 0) {
            eng::LoadContext::At at(ctx, "mMass");
            ctx.error("a weight's mass must be above 0, is " + std::to_string(w.mMass));
        }
        refuseWithoutTouchArea(w.object(), ctx);
    });
}

void Object41::onTouchDown(const eng::Touch&) {
    if (ControlGames::inStatus == ControlGames::GAMES_PLAY) isButton = true;
}
