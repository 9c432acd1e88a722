/*
 * Lets a piece be dragged through the grab and follow of DragPiece, and wins when its sensor
 * enters an object tagged mWin. The win comes on contact, without waiting for the finger to lift.
 */
#include "game/levels/drag/Object24.h"

#include "engine/physics/Collider.h"
#include "game/core/ControlConstant.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/LevelDataChecks.h"

void Object24::describe(eng::ClassBuilder<Object24>& c) {
    c.validate([](Object24& o, eng::LoadContext& ctx) {
        bool trigger = false;
        // One sensor among the object's colliders is enough; the others may be solid.
        for (auto* col : o.object().getAll<eng::Collider>()) trigger |= col->sensor;
        if (!trigger)
            ctx.error("the piece needs a trigger area (a collider with \"sensor\": true)");
        refuseWithoutTouchArea(o.object(), ctx);
    });
    // The piece itself is left out of the search, so its own tag cannot stand in for a target.
    c.screenNeeds([](Object24& o, const std::vector<eng::GameObject*>& all, eng::LoadContext& ctx) {
        for (const eng::GameObject* other : all)
            if (other != &o.object() && other->tag() == ControlConstant::mWin) return;
        ctx.error("the screen has no object tagged \"win\" for the piece to be dropped on");
    });
}

void Object24::onTouchDown(const eng::Touch& t) {
    grab(t);
}

void Object24::onTouchDrag(const eng::Touch& t) {
    follow(t);
}

void Object24::onSensorEnter(eng::GameObject& other) {
    if (other.tag() != ControlConstant::mWin) return;
    // Two targets entered in one physics step report one after the other; a second win would
    // record the next level as won without it being played.
    if (ControlGames::inStatus == ControlGames::GAMES_WIN) return;
    // Takes the target's whole position, depth included, before the win is raised.
    object().setWorldPosition(other.worldPosition());
    ControlObject::bornEffectWins();
}
