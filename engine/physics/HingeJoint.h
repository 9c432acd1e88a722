#pragma once
#include "engine/core/ClassRegistry.h"

class b2RevoluteJoint;

namespace eng {

// A pin joining the object's body to another body (or to the world), with an optional motor
// and angle limits. Made when the screen starts, once every body exists.
class HingeJoint : public Behaviour {
public:
    Ref<GameObject> connectedBody;  // null: pinned to the world
    Vec2 anchor;                    // pin position in the object's local units
    bool useMotor = false;
    float motorSpeed = 0;  // degrees per second, counter-clockwise
    float maxMotorTorque = 1000;
    bool useLimits = false;
    float lowerAngle = 0, upperAngle = 0;
    bool collideConnected = false;

    static void describe(ClassBuilder<HingeJoint>& c);

    b2RevoluteJoint* joint() const { return joint_; }
    void setMotorSpeed(float degPerSecond);
    void enableMotor(bool on);
    float jointAngle() const;  // degrees

    void onStart() override;
    void onDestroy() override;

private:
    b2RevoluteJoint* joint_ = nullptr;
};

}  // namespace eng
