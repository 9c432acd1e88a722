#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/ContactRecorder.h"
#include "engine/physics/PhysicsTypes.h"

class b2World;
class b2Fixture;
class b2Joint;
class b2RevoluteJoint;

namespace eng {

// One screen's physics. Time goes in whatever slices the frames bring; the simulation only ever
// moves in whole fixed steps, so a slowed-down clock replays the very same trajectory.
class PhysicsWorld {
public:
    static constexpr float kStepSeconds = 0.02f;
    static constexpr int kVelocityIterations = 8, kPositionIterations = 3;
    // Box2D asserts on a number that is not finite and loses all precision long before a float
    // runs out. A position, speed, force or angle past this (or not a number), from whatever
    // the data and the motion made of it, is refused with a log line and the body left as it was;
    // a body made with one starts at rest at the origin instead.
    static constexpr float kMaxMagnitude = 1e7f;
    using AfterStep = std::function<void(const std::vector<ContactEvent>&)>;

    explicit PhysicsWorld(Vec2 gravity = {0, -9.81f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Adds scaledSeconds to the time owed and runs every whole step it now covers, calling
    // afterStep (may be empty) after each with that step's touches. Touches caused between steps,
    // e.g. by a body changing type, arrive with the next step's. Returns the steps run.
    int advance(float scaledSeconds, const AfterStep& afterStep);
    // Scaled time owed to the next step, for drawing between two steps.
    float pendingSeconds() const { return static_cast<float>(pending_); }
    // True only inside Box2D's step, where bodies, shapes and joints must not change.
    bool isStepping() const;

    b2Body* createBody(const BodyDef& def);
    // Returns null and explains why in error (or the log, when error is null) if Box2D could not
    // take the shape; the body is then left as it was.
    b2Fixture* addShape(b2Body* body, const ShapeDef& def, void* user,
                        std::string* error = nullptr);
    // Also destroys the body's joints. Its contacts end without events.
    void destroyBody(b2Body* body);
    b2RevoluteJoint* createHinge(const HingeDef& def);
    void destroyJoint(b2Joint* joint);

    Vec2 position(const b2Body* body) const;
    float angleDeg(const b2Body* body) const;
    void setPosition(b2Body* body, Vec2 position);
    void setAngleDeg(b2Body* body, float angleDeg);
    Vec2 linearVelocity(const b2Body* body) const;
    void setLinearVelocity(b2Body* body, Vec2 velocity);
    float angularVelocityDeg(const b2Body* body) const;
    void setAngularVelocityDeg(b2Body* body, float degPerSecond);
    // Both act at the centre of mass and wake the body.
    void applyForce(b2Body* body, Vec2 force);
    void applyImpulse(b2Body* body, Vec2 impulse);
    void setLinearDamping(b2Body* body, float damping);
    void setGravityScale(b2Body* body, float scale);
    void setBodyType(b2Body* body, BodyType type);
    void setAwake(b2Body* body, bool awake);

    // User pointers of every shape, sensors too, that contains p; each pointer once, shapes added
    // without one left out, in no particular order.
    std::vector<void*> queryPoint(Vec2 p) const;

    Vec2 gravity() const;
    // Read-only, for a bare world built as a copy of this one (the benchmarks' floor).
    const b2World& box2d() const { return *world_; }
    // Wakes every body, or resting ones would not notice the change.
    void setGravity(Vec2 gravity);

private:
    bool refuseWhileStepping(const char* what) const;
    bool refuseUnusable(const char* what, float value) const;
    bool refuseUnusable(const char* what, Vec2 value) const;
    b2Body* ground();

    ContactRecorder recorder_;  // declared first: the world keeps a pointer to it
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;  // static anchor for hinges to the world, made when first needed
    double pending_ = 0;
    bool advancing_ = false;
    std::vector<ContactEvent> delivered_;
};

}  // namespace eng
