/*
 * Turns a collider's fields and its object's world scale into a Box2D fixture. Creation picks the
 * body, either the RigidBody's or a static one made here; the subclass then supplies the geometry
 * and the common settings are added. Only a body made here is enabled, moved and destroyed by the
 * collider.
 */
#include "engine/physics/Collider.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/ScreenQuad.h"

namespace eng {

void Collider::onCreate() {
    PhysicsWorld& world = engine().physics();
    if (auto* rb = object().get<RigidBody>()) {
        body_ = rb->ensureBody();
    } else {
        BodyDef def;
        def.type = BodyType::Static;
        Vec3 p = object().worldPosition();
        def.position = {p.x, p.y};
        def.angleDeg = object().worldRotation();
        ownBody_ = body_ = world.createBody(def);
        ownBody_->SetEnabled(object().activeInHierarchy());
        // Noted so that the first beforePhysicsStep() does not move a body that was just placed.
        seenVersion_ = object().chainTransformVersion();
    }
    addShape();
}

void Collider::refit() {
    // Box2D cannot destroy a fixture during a step, so a call from inside one leaves the old shape
    // as it is.
    if (!fixture_ || !body_ || engine().physics().isStepping()) return;
    body_->DestroyFixture(fixture_);
    fixture_ = nullptr;
    addShape();
}

void Collider::addShape() {
    PhysicsWorld& world = engine().physics();
    Vec2 s = object().worldMatrix().scale();
    // The sign is dropped, so a scale of -2 gives the same size as 2.
    ShapeDef def = shape({std::fabs(s.x), std::fabs(s.y)});
    def.offset = {offset.x * std::fabs(s.x), offset.y * std::fabs(s.y)};
    def.density = density;
    def.friction = friction;
    def.restitution = restitution;
    def.sensor = sensor;
    std::string error;
    fixture_ = world.addShape(body_, def, this, &error);
    if (!fixture_) log(object().name() + ": " + error);
}

void Collider::onDestroy() {
    PhysicsWorld& world = engine().physics();
    if (ownBody_) {
        // Destroying the body takes its fixture along, so fixture_ needs no call of its own.
        world.destroyBody(ownBody_);
    } else if (fixture_ && body_ && !world.isStepping()) {
        // The body may already be gone with its RigidBody.
        if (auto* rb = object().get<RigidBody>(); rb && rb->body() == body_)
            body_->DestroyFixture(fixture_);
    }
    ownBody_ = body_ = nullptr;
    fixture_ = nullptr;
}

void Collider::onActiveChanged(bool active) {
    if (ownBody_) ownBody_->SetEnabled(active);
}

void Collider::beforePhysicsStep() {
    if (!ownBody_) return;
    uint64_t version = object().chainTransformVersion();
    // Skipping an unmoved object also avoids waking whatever touches its body, which setPosition()
    // and setAngleDeg() do.
    if (version == seenVersion_) return;
    Vec3 p = object().worldPosition();
    engine().physics().setPosition(ownBody_, {p.x, p.y});
    engine().physics().setAngleDeg(ownBody_, object().worldRotation());
    seenVersion_ = version;
}

void CircleCollider::describe(ClassBuilder<CircleCollider>& c) {
    describeCommon(c);
    c.field("radius", &CircleCollider::radius);
}

ShapeDef CircleCollider::shape(Vec2 scale) const {
    ShapeDef d;
    d.kind = ShapeDef::Kind::Circle;
    // A circle cannot be stretched, so the larger axis wins: radius 0.5 at scale (2, 3) gives 1.5.
    d.radius = radius * std::max(scale.x, scale.y);
    return d;
}

void BoxCollider::describe(ClassBuilder<BoxCollider>& c) {
    describeCommon(c);
    c.field("size", &BoxCollider::size).field("angle", &BoxCollider::angle);
}

ShapeDef BoxCollider::shape(Vec2 scale) const {
    ShapeDef d;
    d.kind = ShapeDef::Kind::Box;
    // Unless both sides are positive, the object's rectangle is used, and 1 x 1 if that is empty
    // too. The scale is applied afterwards in each case.
    Vec2 s = size.x > 0 && size.y > 0 ? size : objectRectSize(object());
    if (s.x <= 0 || s.y <= 0) s = {1, 1};
    d.size = {s.x * scale.x, s.y * scale.y};
    d.angleDeg = angle;
    return d;
}

void PolygonCollider::describe(ClassBuilder<PolygonCollider>& c) {
    describeCommon(c);
    c.field("points", &PolygonCollider::points, 3);
}

ShapeDef PolygonCollider::shape(Vec2 scale) const {
    ShapeDef d;
    d.kind = ShapeDef::Kind::Polygon;
    for (auto p : points) d.points.push_back({p.x * scale.x, p.y * scale.y});
    return d;
}

}  // namespace eng
