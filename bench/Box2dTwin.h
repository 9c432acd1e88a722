#pragma once
// A bare Box2D world holding a copy of every body and shape of another, in the same order, so
// that stepping it costs what the physics alone costs, without the engine around it.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

inline std::unique_ptr<b2World> box2dTwinOf(const b2World& world) {
    auto twin = std::make_unique<b2World>(world.GetGravity());
    // Box2D puts each new body and shape at the head of its list: create from the tail so the
    // twin's lists, and with them the solver's order, come out as the original's.
    std::vector<const b2Body*> bodies;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    for (auto b = bodies.rbegin(); b != bodies.rend(); ++b) {
        const b2Body& from = **b;
        b2BodyDef def;
        def.type = from.GetType();
        def.position = from.GetPosition();
        def.angle = from.GetAngle();
        def.linearVelocity = from.GetLinearVelocity();
        def.angularVelocity = from.GetAngularVelocity();
        def.linearDamping = from.GetLinearDamping();
        def.angularDamping = from.GetAngularDamping();
        def.allowSleep = from.IsSleepingAllowed();
        def.awake = from.IsAwake();
        def.fixedRotation = from.IsFixedRotation();
        def.bullet = from.IsBullet();
        def.enabled = from.IsEnabled();
        def.gravityScale = from.GetGravityScale();
        b2Body* to = twin->CreateBody(&def);
        std::vector<const b2Fixture*> fixtures;
        for (const b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) {
            b2FixtureDef fixture;
            fixture.shape = (*f)->GetShape();
            fixture.density = (*f)->GetDensity();
            fixture.friction = (*f)->GetFriction();
            fixture.restitution = (*f)->GetRestitution();
            fixture.restitutionThreshold = (*f)->GetRestitutionThreshold();
            fixture.isSensor = (*f)->IsSensor();
            fixture.filter = (*f)->GetFilterData();
            to->CreateFixture(&fixture);
        }
    }
    return twin;
}
