/*
 * Runs a Box2D world in fixed steps and translates between the engine's degrees and Box2D's
 * radians. advance banks time in pending_ and pays it out step by step; after each step the
 * recorder's touches move into delivered_ and go to the callback. Creating or destroying bodies,
 * shapes and joints is refused while the world is locked. Unusable numbers are caught before Box2D
 * sees them: createBody swaps in a default, while setters such as setPosition ignore the call.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/physics/ShapeValidation.h"

namespace eng {
namespace {

// The time owed is counted in double against the exact step, not the float nearest to it, so
// that it keeps pace with the clock over a long session.
constexpr double kOwedPerStep = 0.02;
// Frame times arrive as floats, so frames meant to add up to a whole step can fall short of it
// by a rounding error; without this slack that step would slip to the following frame.
constexpr double kStepSlackSeconds = 1e-6;
constexpr float kDegPerRad = 180.0f / kPi;

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// Dynamic leaves the switch for the shared return, so a value outside the enum also gives a
// dynamic body.
b2BodyType toB2(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// CreateFixture copies the shape, so the local circle and polygon need only last until this
// returns. After that fixture.shape points at nothing valid and must not be used again. The def
// must already have passed shapeError, because Box2D asserts on bad outlines.
b2Fixture* attachShape(b2Body* body, const ShapeDef& def, b2FixtureDef& fixture) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    switch (def.kind) {
        case ShapeDef::Kind::Circle:
            circle.m_radius = def.radius;
            circle.m_p = toB2(def.offset);
            fixture.shape = &circle;
            break;
        case ShapeDef::Kind::Box:
            // SetAsBox takes half sides: a size of 2 by 1 goes in as 1 and 0.5. The angle turns
            // the box about its own centre at offset, not about the body's origin.
            polygon.SetAsBox(0.5f * def.size.x, 0.5f * def.size.y, toB2(def.offset),
                             degToRad(def.angleDeg));
            fixture.shape = &polygon;
            break;
        case ShapeDef::Kind::Polygon: {
            std::vector<b2Vec2> corners;
            // A polygon shape has no position of its own, so the offset is added to each corner:
            // (1, 0) with offset (0, 2) becomes (1, 2).
            for (Vec2 p : def.points) corners.push_back(toB2(p + def.offset));
            polygon.Set(corners.data(), static_cast<int32>(corners.size()));
            fixture.shape = &polygon;
            break;
        }
    }
    return body->CreateFixture(&fixture);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Vec2 gravity) : world_(std::make_unique<b2World>(toB2(gravity))) {
    world_->SetContactListener(&recorder_);
}

// Defined here, where b2World is a complete type, because unique_ptr cannot delete the
// forward-declared class the header sees.
PhysicsWorld::~PhysicsWorld() = default;

// With 0.05 s owed, two steps run and about 0.01 s stays for the next call.
int PhysicsWorld::advance(float scaledSeconds, const AfterStep& afterStep) {
    if (refuseWhileStepping("advancing")) return 0;
    if (advancing_) {
        // From inside afterStep: the events being handed out would be swapped away mid-loop.
        log("physics: advancing from inside afterStep is not allowed; ignored");
        assert(!"physics world advanced from inside afterStep");
        return 0;
    }
    advancing_ = true;
    struct LowerFlag {
        bool& flag;
        ~LowerFlag() { flag = false; }
    } lower{advancing_};  // even if afterStep throws
    // Zero, negative and NaN times fail this test and add nothing, so owed time never shrinks
    // here.
    if (scaledSeconds > 0) pending_ += scaledSeconds;
    int steps = 0;
    while (pending_ >= kOwedPerStep - kStepSlackSeconds) {
        // The step is paid for before it runs, so if afterStep throws it is not run twice, and
        // steps still owed wait for the next call. The clamp covers the slack: 0.0199995 s owed is
        // enough for a step and would otherwise leave a tiny debt.
        pending_ = std::max(0.0, pending_ - kOwedPerStep);
        world_->Step(kStepSeconds, kVelocityIterations, kPositionIterations);
        ++steps;
        // The events are taken out before the callback runs, so touches ended or begun by what
        // afterStep changes gather in the recorder for the next step and do not disturb the list
        // being read.
        recorder_.takeInto(delivered_);
        if (afterStep) afterStep(delivered_);
    }
    return steps;
}

bool PhysicsWorld::isStepping() const {
    return world_->IsLocked();
}

// True means the caller must give up. Builds with asserts stop here; others log and carry on
// without the change.
bool PhysicsWorld::refuseWhileStepping(const char* what) const {
    if (!world_->IsLocked()) return false;
    log(std::string("physics: ") + what + " inside a step is not allowed; ignored");
    assert(!"physics world changed inside a step");
    return true;
}

bool PhysicsWorld::refuseUnusable(const char* what, float value) const {
    if (std::fabs(value) <= kMaxMagnitude) return false;  // false for NaN too
    log(std::string("physics: ") + what + " " + std::to_string(value) +
        " is not a usable number; ignored");
    return true;
}

// One bad component refuses the whole vector, so a body never takes x from one call and keeps y
// from another.
bool PhysicsWorld::refuseUnusable(const char* what, Vec2 value) const {
    if (std::fabs(value.x) <= kMaxMagnitude && std::fabs(value.y) <= kMaxMagnitude) return false;
    log(std::string("physics: ") + what + " (" + std::to_string(value.x) + ", " +
        std::to_string(value.y) + ") is not a usable number; ignored");
    return true;
}

// Works on a copy so that each bad number is replaced alone: a NaN angle becomes 0 while a good
// position stands.
b2Body* PhysicsWorld::createBody(const BodyDef& defIn) {
    if (refuseWhileStepping("creating a body")) return nullptr;
    BodyDef def = defIn;
    if (refuseUnusable("body position", def.position)) def.position = {};
    if (refuseUnusable("body angle", def.angleDeg)) def.angleDeg = 0;
    if (refuseUnusable("body velocity", def.velocity)) def.velocity = {};
    if (refuseUnusable("body spin", def.angularVelocityDeg)) def.angularVelocityDeg = 0;
    if (refuseUnusable("gravity scale", def.gravityScale)) def.gravityScale = 1;
    // The first test catches NaN, which the comparison with zero would let through.
    if (refuseUnusable("damping", def.linearDamping) || def.linearDamping < 0)
        def.linearDamping = 0;
    if (refuseUnusable("damping", def.angularDamping) || def.angularDamping < 0)
        def.angularDamping = 0;
    b2BodyDef body;
    body.type = toB2(def.type);
    body.position = toB2(def.position);
    body.angle = degToRad(def.angleDeg);
    body.linearVelocity = toB2(def.velocity);
    body.angularVelocity = degToRad(def.angularVelocityDeg);
    body.gravityScale = def.gravityScale;
    body.linearDamping = def.linearDamping;
    body.angularDamping = def.angularDamping;
    body.fixedRotation = def.fixedRotation;
    body.bullet = def.bullet;
    return world_->CreateBody(&body);
}

b2Fixture* PhysicsWorld::addShape(b2Body* body, const ShapeDef& def, void* user,
                                  std::string* error) {
    if (refuseWhileStepping("adding a shape")) return nullptr;
    const std::string problem = shapeError(def);
    // Written on success too, so a caller reusing one string does not see an earlier failure.
    if (error) *error = problem;
    if (!problem.empty()) {
        if (!error) log("physics: shape refused: " + problem);
        return nullptr;
    }
    b2FixtureDef fixture;
    fixture.density = def.density;
    fixture.friction = def.friction;
    fixture.restitution = def.restitution;
    fixture.isSensor = def.sensor;
    // queryPoint reads this pointer back, so whatever it points to must outlive the shape or at
    // least not be used after it is gone.
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(user);
    return attachShape(body, def, fixture);
}

void PhysicsWorld::destroyBody(b2Body* body) {
    if (!body || refuseWhileStepping("destroying a body")) return;
    // Forgetting the anchor lets ground() make a new one instead of handing out a destroyed body.
    if (body == ground_) ground_ = nullptr;
    recorder_.setMuted(true);
    world_->DestroyBody(body);
    recorder_.setMuted(false);
}

b2RevoluteJoint* PhysicsWorld::createHinge(const HingeDef& def) {
    assert(def.a && "a hinge needs a body to pin");
    if (!def.a || refuseWhileStepping("creating a hinge")) return nullptr;
    // Unlike createBody, nothing is replaced by a default: one unusable number means no hinge. The
    // two limits travel as a Vec2 just to share one check.
    if (refuseUnusable("hinge anchor", def.anchor) ||
        refuseUnusable("hinge motor speed", def.motorSpeedDeg) ||
        refuseUnusable("hinge torque", def.maxMotorTorque) ||
        refuseUnusable("hinge limit", Vec2{def.lowerDeg, def.upperDeg}))
        return nullptr;
    b2RevoluteJointDef joint;
    // Box2D measures the second body against the first, so the world goes first when it is one
    // of the two: the angle and speed are then a's own.
    if (def.b) {
        // Initialize takes the bodies' present relative angle as zero, so they must already stand
        // in their starting pose. For a body at 30 degrees pinned to the world, limits of -10 and
        // 10 let it swing between 20 and 40.
        joint.Initialize(def.a, def.b, toB2(def.anchor));
    } else {
        joint.Initialize(ground(), def.a, toB2(def.anchor));
    }
    joint.enableMotor = def.motor;
    joint.motorSpeed = degToRad(def.motorSpeedDeg);
    joint.maxMotorTorque = def.maxMotorTorque;
    joint.enableLimit = def.limit;
    // Box2D needs the lower limit first, so limits given as 45 and -45 are sorted to -45 and 45.
    joint.lowerAngle = degToRad(std::min(def.lowerDeg, def.upperDeg));
    joint.upperAngle = degToRad(std::max(def.lowerDeg, def.upperDeg));
    joint.collideConnected = def.collideConnected;
    return static_cast<b2RevoluteJoint*>(world_->CreateJoint(&joint));
}

void PhysicsWorld::destroyJoint(b2Joint* joint) {
    if (!joint || refuseWhileStepping("destroying a joint")) return;
    world_->DestroyJoint(joint);
}

b2Body* PhysicsWorld::ground() {
    if (!ground_) {
        // A default b2BodyDef is a static body at the origin. It gets no shapes, so nothing can
        // collide with it.
        b2BodyDef def;
        ground_ = world_->CreateBody(&def);
    }
    return ground_;
}

Vec2 PhysicsWorld::position(const b2Body* body) const {
    return fromB2(body->GetPosition());
}

float PhysicsWorld::angleDeg(const b2Body* body) const {
    return body->GetAngle() * kDegPerRad;
}

namespace {
// Box2D leaves a resting body asleep when what it rests on is moved by hand, so it would hang
// in the air over a wheel that turned away beneath it.
void wakeWhatItTouches(b2Body* body) {
    // The contact list is not rebuilt by SetTransform, so right after a move it still names the
    // old neighbours. It also holds pairs whose bounding boxes merely overlap, so a near neighbour
    // may be woken as well.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}
}  // namespace

void PhysicsWorld::setPosition(b2Body* body, Vec2 position) {
    if (refuseUnusable("body position", position)) return;
    body->SetTransform(toB2(position), body->GetAngle());
    wakeWhatItTouches(body);
}

void PhysicsWorld::setAngleDeg(b2Body* body, float angleDeg) {
    if (refuseUnusable("body angle", angleDeg)) return;
    body->SetTransform(body->GetPosition(), degToRad(angleDeg));
    wakeWhatItTouches(body);
}

Vec2 PhysicsWorld::linearVelocity(const b2Body* body) const {
    return fromB2(body->GetLinearVelocity());
}

void PhysicsWorld::setLinearVelocity(b2Body* body, Vec2 velocity) {
    if (refuseUnusable("body velocity", velocity)) return;
    body->SetLinearVelocity(toB2(velocity));
}

float PhysicsWorld::angularVelocityDeg(const b2Body* body) const {
    return body->GetAngularVelocity() * kDegPerRad;
}

void PhysicsWorld::setAngularVelocityDeg(b2Body* body, float degPerSecond) {
    if (refuseUnusable("body spin", degPerSecond)) return;
    body->SetAngularVelocity(degToRad(degPerSecond));
}

// Box2D gathers forces and clears them after the step, so a lasting push must be applied again for
// each step.
void PhysicsWorld::applyForce(b2Body* body, Vec2 force) {
    if (refuseUnusable("force", force)) return;
    body->ApplyForceToCenter(toB2(force), true);
}

// Changes the velocity at once, by impulse over mass: 6 on a 2 kg body adds 3 m/s.
void PhysicsWorld::applyImpulse(b2Body* body, Vec2 impulse) {
    if (refuseUnusable("impulse", impulse)) return;
    body->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

void PhysicsWorld::setLinearDamping(b2Body* body, float damping) {
    body->SetLinearDamping(damping);
}

void PhysicsWorld::setGravityScale(b2Body* body, float scale) {
    if (refuseUnusable("gravity scale", scale)) return;
    body->SetGravityScale(scale);
}

// Box2D drops the body's contacts on a change of type, which is why this has to wait until the
// step is over. Turning static also zeroes its velocity.
void PhysicsWorld::setBodyType(b2Body* body, BodyType type) {
    if (refuseWhileStepping("changing a body's type")) return;
    body->SetType(toB2(type));
}

// Putting a body to sleep also zeroes its velocity and pending forces.
void PhysicsWorld::setAwake(b2Body* body, bool awake) {
    body->SetAwake(awake);
}

std::vector<void*> PhysicsWorld::queryPoint(Vec2 p) const {
    class Collector : public b2QueryCallback {
    public:
        explicit Collector(b2Vec2 point) : point_(point) {}
        bool ReportFixture(b2Fixture* fixture) override {
            void* user = reinterpret_cast<void*>(fixture->GetUserData().pointer);
            // The tree search goes by bounding boxes, which are larger than the shapes, so
            // TestPoint decides. The search through found keeps an object with several shapes
            // under p from being listed twice.
            if (user && fixture->TestPoint(point_) &&
                std::find(found.begin(), found.end(), user) == found.end()) {
                found.push_back(user);
            }
            // Returning false would end the query at the first shape.
            return true;
        }
        std::vector<void*> found;

    private:
        b2Vec2 point_;
    };
    Collector collector(toB2(p));
    b2AABB box;
    box.lowerBound = toB2(p);
    box.upperBound = toB2(p);
    world_->QueryAABB(&collector, box);
    // found is a member, so without the move the vector would be copied.
    return std::move(collector.found);
}

Vec2 PhysicsWorld::gravity() const {
    return fromB2(world_->GetGravity());
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    if (refuseUnusable("gravity", gravity)) return;
    world_->SetGravity(toB2(gravity));
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

}  // namespace eng
