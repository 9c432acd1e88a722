/*
 * Keeps an object and its Box2D body in the same place, in both directions. Before a step, an
 * object whose transform version has changed teleports the body; after it, a moving body's pose is
 * written to the object. seenVersion_ is what tells the two apart: it is updated after each sync,
 * so the component's own writes are not taken for moves made by code. Settings live in the fields,
 * so they can be changed before the body exists and ensureBody picks them up.
 */
#include "engine/physics/RigidBody.h"

#include <box2d/box2d.h>

#include <utility>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

namespace eng {

namespace {
// Any other text gives a dynamic body, though validate reports it as an error on load.
BodyType parseType(const std::string& t) {
    return t == "static"      ? BodyType::Static
           : t == "kinematic" ? BodyType::Kinematic
                              : BodyType::Dynamic;
}
}  // namespace

void RigidBody::describe(ClassBuilder<RigidBody>& c) {
    // "type" names the component's class in a screen file, so the body's kind needs its own key.
    c.field("bodyType", &RigidBody::type)
        .field("gravityScale", &RigidBody::gravityScale)
        .field("fixedRotation", &RigidBody::fixedRotation)
        .field("linearDamping", &RigidBody::linearDamping)
        .field("angularDamping", &RigidBody::angularDamping)
        .field("velocity", &RigidBody::velocity)
        .field("angularVelocity", &RigidBody::angularVelocity)
        .field("bullet", &RigidBody::bullet)
        .validate([](RigidBody& b, LoadContext& ctx) {
            if (b.type != "dynamic" && b.type != "kinematic" && b.type != "static") {
                LoadContext::At at(ctx, "bodyType");
                ctx.error("expected dynamic, kinematic or static");
            }
            for (auto [name, damping] : {std::pair{"linearDamping", b.linearDamping},
                                         std::pair{"angularDamping", b.angularDamping}}) {
                // Written this way round so that NaN, which fails the comparison, is reported too.
                if (damping >= 0) continue;
                LoadContext::At at(ctx, name);
                ctx.error("must be zero or more");
            }
        });
}

// Both onCreate and body() come here, and whichever is first makes the body; later calls return
// the same one. Once the component is removed no new body is made, as onDestroy might not come
// again to destroy it.
b2Body* RigidBody::ensureBody() {
    if (body_ || removed()) return body_;
    BodyDef def;
    def.type = parseType(type);
    Vec3 p = object().worldPosition();
    def.position = {p.x, p.y};
    def.angleDeg = object().worldRotation();
    def.velocity = velocity;
    def.angularVelocityDeg = angularVelocity;
    def.gravityScale = gravityScale;
    def.fixedRotation = fixedRotation;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.bullet = bullet;
    body_ = engine().physics().createBody(def);
    body_->SetEnabled(object().activeInHierarchy());
    // The body was just made at the object's pose, so the first beforePhysicsStep has nothing to
    // teleport.
    seenVersion_ = object().transformVersion();
    return body_;
}

void RigidBody::onDestroy() {
    if (body_) engine().physics().destroyBody(body_);
    body_ = nullptr;
}

// A disabled body keeps its shapes and settings but takes no part in the simulation or its
// contacts.
void RigidBody::onActiveChanged(bool active) {
    if (body_) body_->SetEnabled(active);
}

void RigidBody::beforePhysicsStep() {
    if (!body_ || object().transformVersion() == seenVersion_) return;
    Vec3 p = object().worldPosition();
    engine().physics().setPosition(body_, {p.x, p.y});
    engine().physics().setAngleDeg(body_, object().worldRotation());
    // A body put somewhere new must not stay asleep in mid-air.
    engine().physics().setAwake(body_, true);
    seenVersion_ = object().transformVersion();
}

void RigidBody::afterPhysicsStep() {
    // The step moves neither static nor disabled bodies, so their objects have nothing to receive.
    // Kinematic bodies do move and are written back.
    if (!body_ || body_->GetType() == b2_staticBody || !body_->IsEnabled()) return;
    Vec2 p = engine().physics().position(body_);
    float angle = engine().physics().angleDeg(body_);
    // A resting body's object already stands where the body is, unless it or a parent has been
    // moved since; rewriting it would only make everything that follows it look moved.
    if (p == written_.position && angle == written_.angleDeg &&
        object().chainTransformVersion() == written_.chainVersion)
        return;
    // The simulation is flat, so the object's own depth is read first and put back unchanged.
    float z = object().worldPosition().z;
    object().setWorldPosition({p.x, p.y, z});
    object().setWorldRotation(angle);
    // Both versions are read after the two writes. Taken earlier, seenVersion_ would lag behind
    // and the next beforePhysicsStep would teleport the body to where it already is, waking it
    // every step.
    seenVersion_ = object().transformVersion();
    written_ = {p, angle, object().chainTransformVersion()};
}

// With a body this is the simulated velocity; the field holds only the value last set or loaded.
Vec2 RigidBody::getVelocity() const {
    return body_ ? engine().physics().linearVelocity(body_) : velocity;
}
void RigidBody::setVelocity(Vec2 v) {
    velocity = v;
    if (body_) engine().physics().setLinearVelocity(body_, v);
}
float RigidBody::getAngularVelocity() const {
    return body_ ? engine().physics().angularVelocityDeg(body_) : angularVelocity;
}
void RigidBody::setAngularVelocity(float d) {
    angularVelocity = d;
    if (body_) engine().physics().setAngularVelocityDeg(body_, d);
}
// Without a body the force is dropped, not saved for later, and addImpulse does the same.
void RigidBody::addForce(Vec2 f) {
    if (body_) engine().physics().applyForce(body_, f);
}
void RigidBody::addImpulse(Vec2 i) {
    if (body_) engine().physics().applyImpulse(body_, i);
}
void RigidBody::setLinearDamping(float d) {
    linearDamping = d;
    if (body_) engine().physics().setLinearDamping(body_, d);
}
void RigidBody::setGravityScale(float s) {
    gravityScale = s;
    if (body_) engine().physics().setGravityScale(body_, s);
}
void RigidBody::setBodyType(BodyType t) {
    // The text field is kept current because bodyType and ensureBody both parse it.
    type = t == BodyType::Static ? "static" : t == BodyType::Kinematic ? "kinematic" : "dynamic";
    if (body_) engine().physics().setBodyType(body_, t);
}
BodyType RigidBody::bodyType() const {
    return parseType(type);
}

}  // namespace eng
