/*
 * Counts bombs in ControlGames::inCount, which lives outside this object, so onStart has to zero
 * it before onContact adds to it. The load checks ask for a solid collider and for enough bombs to
 * reach the goal.
 */
#include "game/levels/physics/Object36Count.h"

#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "game/core/ControlConstant.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/physics/Object36.h"

void Object36Count::describe(eng::ClassBuilder<Object36Count>& c) {
    c.validate([](Object36Count& w, eng::LoadContext& ctx) {
        for (auto* col : w.object().getAll<eng::Collider>())
            if (!col->sensor) return;
        eng::LoadContext::At at(ctx, "Collider");
        ctx.error("the water needs a solid shape (a collider without \"sensor\": true)");
    });
    c.screenNeeds(
        [](Object36Count&, const std::vector<eng::GameObject*>& all, eng::LoadContext& ctx) {
            int bombs = 0;
            // The && yields 0 or 1, so the sum grows by one per object that is itself active and
            // has an Object36.
            for (const eng::GameObject* o : all) bombs += o->activeSelf() && o->get<Object36>();
            if (bombs >= kBombs) return;
            ctx.error("the water wins at " + std::to_string(kBombs) + " bombs, the screen has " +
                      std::to_string(bombs));
        });
}

void Object36Count::onStart() {
    ControlGames::inCount = 0;
}

void Object36Count::onContact(eng::GameObject& other) {
    // A bomb touching with two shapes, or in two steps of one frame, is already on its way out.
    if (!other.alive() || other.tag() != ControlConstant::mWin) return;
    ++ControlGames::inCount;
    engine().destroy(&other);
    // Equality rather than >= lets the win fire once: a fifth bomb would bring the count to 5.
    if (ControlGames::inCount == kBombs) ControlObject::bornEffectWins();
}
