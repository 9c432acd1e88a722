/*
 * Wraps the physics steps in the hooks that sync bodies with the world. step() gathers the bodies
 * and syncs them once, then the callback given to the world syncs back, tells both objects of each
 * contact and syncs forward again.
 */
#include "engine/runtime/PhysicsDispatch.h"

#include "engine/core/Behaviour.h"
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

void PhysicsDispatch::step(const std::vector<Behaviour*>& behaviours, PhysicsWorld& world,
                           float dt) {
    bodies_.clear();
    for (auto* b : behaviours)
        if (b->isPhysics() && b->created() && takesPart(b)) bodies_.push_back(b);
    for (auto* b : bodies_) b->beforePhysicsStep();
    world.advance(dt, [this](const std::vector<ContactEvent>& contacts) {
        for (auto* b : bodies_)
            if (takesPart(b)) b->afterPhysicsStep();
        for (const ContactEvent& c : contacts) {
            auto* ca = static_cast<Behaviour*>(c.a);
            auto* cb = static_cast<Behaviour*>(c.b);
            if (!ca || !cb) continue;
            // The end of a solid contact is not passed on; only sensors report both enter and
            // exit.
            if (!c.sensor && !c.begin) continue;
            GameObject& oa = ca->object();
            GameObject& ob = cb->object();
            if (!oa.alive() || !ob.alive()) continue;
            tell(oa, ob, c);
            tell(ob, oa, c);
        }
        // Carries changes made by the contact hooks into the next step.
        for (auto* b : bodies_)
            if (takesPart(b)) b->beforePhysicsStep();
    });
}

}  // namespace eng
