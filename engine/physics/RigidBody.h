#pragma once
#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace eng {

// A Box2D body that moves its object. The object's colliders become the body's shapes. Moving
// the object from code teleports the body before the next step.
class RigidBody : public Behaviour {
public:
    std::string type = "dynamic";  // dynamic, kinematic, static
    float gravityScale = 1;
    bool fixedRotation = false;
    float linearDamping = 0, angularDamping = 0;
    Vec2 velocity;
    float angularVelocity = 0;  // degrees per second
    bool bullet = false;

    static void describe(ClassBuilder<RigidBody>& c);

    b2Body* body() { return ensureBody(); }
    b2Body* ensureBody();
    Vec2 getVelocity() const;
    void setVelocity(Vec2 v);
    float getAngularVelocity() const;
    void setAngularVelocity(float degPerSecond);
    void addForce(Vec2 f);
    void addImpulse(Vec2 i);
    void setGravityScale(float s);
    void setLinearDamping(float d);
    void setBodyType(BodyType t);
    BodyType bodyType() const;

    void onCreate() override { ensureBody(); }
    void onDestroy() override;
    void onActiveChanged(bool active) override;
    bool isPhysics() const override { return true; }
    void beforePhysicsStep() override;
    void afterPhysicsStep() override;

private:
    b2Body* body_ = nullptr;
    uint64_t seenVersion_ = ~0ull;
    struct Written {
        Vec2 position;
        float angleDeg = 0;
        uint64_t chainVersion = ~0ull;  // none yet
    } written_;
};

}  // namespace eng
