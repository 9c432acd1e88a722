#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;

namespace eng {

// A shape of the object: a touch area, a trigger area (sensor) or a solid part of its body.
// Without a RigidBody on the object it gets a static body of its own that follows the object.
// Sizes are in the object's local units and follow its scale at creation.
class Collider : public Behaviour {
public:
    Vec2 offset;
    float density = 1, friction = 0.4f, restitution = 0;
    bool sensor = false;
    bool touchable = true;  // answers touches

    template <class T>
    static void describeCommon(ClassBuilder<T>& c) {
        c.field("offset", &T::offset)
            .field("density", &T::density)
            .field("friction", &T::friction)
            .field("restitution", &T::restitution)
            .field("sensor", &T::sensor)
            .field("touchable", &T::touchable);
    }

    b2Fixture* fixture() const { return fixture_; }
    // Remakes the shape at the object's present scale, for objects scaled after creation.
    void refit();

    void onCreate() override;
    void onDestroy() override;
    void onActiveChanged(bool active) override;
    bool isPhysics() const override { return ownBody_ != nullptr; }
    void beforePhysicsStep() override;

protected:
    virtual ShapeDef shape(Vec2 scale) const = 0;

private:
    void addShape();

    b2Body* ownBody_ = nullptr;
    b2Body* body_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    uint64_t seenVersion_ = ~0ull;
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;
    static void describe(ClassBuilder<CircleCollider>& c);

protected:
    ShapeDef shape(Vec2 scale) const override;
};

class BoxCollider : public Collider {
public:
    Vec2 size;  // 0: the object's rectangle
    float angle = 0;
    static void describe(ClassBuilder<BoxCollider>& c);

protected:
    ShapeDef shape(Vec2 scale) const override;
};

class PolygonCollider : public Collider {
public:
    std::vector<Vec2> points;
    static void describe(ClassBuilder<PolygonCollider>& c);

protected:
    ShapeDef shape(Vec2 scale) const override;
};

}  // namespace eng
