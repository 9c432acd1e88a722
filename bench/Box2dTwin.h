#pragma once
// A bare Box2D world holding a copy of every body and shape of another, in the same order, so
// that stepping it costs what the physics alone costs, without the engine around it.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

// Box2D puts each new body and shape at the head of its list: the twin creates them from the
// tail, so that its lists, and with them the solver's order, come out as the original's.
template <class T>
std::vector<T*> tailFirst(T* head) {
    std::vector<T*> all;
    for (T* p = head; p; p = p->GetNext()) all.insert(all.begin(), p);
    return all;
}

inline std::unique_ptr<b2World> box2dTwinOf(const b2World& world) {
    auto twin = std::make_unique<b2World>(world.GetGravity());
    for (const b2Body* from : tailFirst(world.GetBodyList())) {
        b2BodyDef def;
        def.type = from->GetType();
        def.position = from->GetPosition();
        def.angle = from->GetAngle();
        def.linearVelocity = from->GetLinearVelocity();
        def.angularVelocity = from->GetAngularVelocity();
        def.linearDamping = from->GetLinearDamping();
        def.angularDamping = from->GetAngularDamping();
        def.allowSleep = from->IsSleepingAllowed();
        def.awake = from->IsAwake();
        def.fixedRotation = from->IsFixedRotation();
        def.bullet = from->IsBullet();
        def.enabled = from->IsEnabled();
        def.gravityScale = from->GetGravityScale();
        b2Body* to = twin->CreateBody(&def);
        for (const b2Fixture* f : tailFirst(from->GetFixtureList())) {
            b2FixtureDef fixture;
            fixture.shape = f->GetShape();
            fixture.density = f->GetDensity();
            fixture.friction = f->GetFriction();
            fixture.restitution = f->GetRestitution();
            fixture.restitutionThreshold = f->GetRestitutionThreshold();
            fixture.isSensor = f->IsSensor();
            fixture.filter = f->GetFilterData();
            to->CreateFixture(&fixture);
        }
    }
    return twin;
}
