#pragma once
#include <vector>

#include "engine/core/Math.h"

class b2Body;

namespace eng {

enum class BodyType { Static, Kinematic, Dynamic };

// World units are metres; angles are degrees counter-clockwise.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 position{};
    float angleDeg = 0;
    Vec2 velocity{};
    float angularVelocityDeg = 0;
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0;
    bool fixedRotation = false;
    bool bullet = false;
};

struct ShapeDef {
    enum class Kind { Circle, Box, Polygon };
    Kind kind = Kind::Box;
    float radius = 0.5f;         // circle
    Vec2 size{1, 1};             // box: full width and height
    std::vector<Vec2> points{};  // polygon: 3..8 corners of a convex outline, either winding
    Vec2 offset{};               // from the body's origin, for every kind
    float angleDeg = 0;          // box only
    float density = 1;
    float friction = 0.4f;
    float restitution = 0;
    bool sensor = false;
};

// One touch starting or ending between two shapes. a and b are the user pointers the shapes were
// added with; which one comes first is up to Box2D.
struct ContactEvent {
    void* a = nullptr;
    void* b = nullptr;
    bool sensor = false;  // either shape is a sensor, so nothing pushed back
    bool begin = false;   // false: the shapes stopped touching
};

// A pin between two bodies. Angle, speed and limits are those of b relative to a; with b left
// null, a turns relative to the world.
struct HingeDef {
    b2Body* a = nullptr;
    b2Body* b = nullptr;
    Vec2 anchor{};  // world position of the pin
    bool motor = false;
    float motorSpeedDeg = 0;  // degrees per second, counter-clockwise
    float maxMotorTorque = 0;
    bool limit = false;
    float lowerDeg = 0, upperDeg = 0;
    bool collideConnected = false;
};

}  // namespace eng
