#include "engine/runtime/PhysicsDispatch.h"

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectHost.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {
bool takesPart(const Behaviour* b) {
    return !b->removed() && b->object().alive();
}

void tell(GameObject& self, GameObject& other, const ContactEvent& c) {
    auto& comps = self.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Behaviour* b = comps[i].get();
        // Checked on every turn, since an earlier hook may have destroyed the other object or
        // disabled this component.
        if (!b->isActiveAndEnabled() || !other.alive() || !b->started()) continue;
        if (!c.sensor)
            b->onContact(other);
        else if (c.begin)
            b->onSensorEnter(other);
        else
            b->onSensorExit(other);
    }
}
}  // namespace

// A body's sync before a step only follows its object's moves, so when no transform has changed
// since every listed body last synced there is nothing for any of them to do.
void PhysicsDispatch::syncBeforeStep(const ObjectHost& host) {
    if (host.transformChanges() == syncedAt_) return;
    // Counted first, so that anything a sync itself moved is followed in the next pass.
    syncedAt_ = host.transformChanges();
    for (auto* b : bodies_)
        if (takesPart(b)) b->beforePhysicsStep();
}

void PhysicsDispatch::step(const std::vector<Behaviour*>& behaviours, uint64_t stateVersion,
                           const ObjectHost& host, PhysicsWorld& world, float dt) {
    if (stateVersion != listedAt_) {
        bodies_.clear();
        for (auto* b : behaviours)
            if (b->isPhysics() && b->created() && takesPart(b)) bodies_.push_back(b);
        listedAt_ = stateVersion;
        syncedAt_ = ~0ull;
    }
    syncBeforeStep(host);
    world.advance(dt, [&](const std::vector<ContactEvent>& contacts) {
        for (auto* b : bodies_)
            if (takesPart(b)) b->afterPhysicsStep();
        for (const ContactEvent& c : contacts) {
            auto* ca = static_cast<Behaviour*>(c.a);
            auto* cb = static_cast<Behaviour*>(c.b);
            if (!ca || !cb) continue;
            if (!c.sensor && !c.begin) continue;
            GameObject& oa = ca->object();
            GameObject& ob = cb->object();
            if (!oa.alive() || !ob.alive()) continue;
            tell(oa, ob, c);
            tell(ob, oa, c);
        }
        // Also after the last step of the frame: a body that a contact handler moved answers the
        // next frame's touches from its new place.
        syncBeforeStep(host);
    });
}

}  // namespace eng
