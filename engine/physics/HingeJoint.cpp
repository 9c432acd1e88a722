/*
 * Builds a revolute joint from the fields when the object starts, and keeps the pointer for later
 * motor changes and angle reads. The pointer is null until then, when a needed RigidBody is
 * missing, and after destruction; motor changes are then only stored and the angle reads as 0.
 */
#include "engine/physics/HingeJoint.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"

namespace eng {

void HingeJoint::describe(ClassBuilder<HingeJoint>& c) {
    c.field("connectedBody", &HingeJoint::connectedBody)
        .field("anchor", &HingeJoint::anchor)
        .field("useMotor", &HingeJoint::useMotor)
        .field("motorSpeed", &HingeJoint::motorSpeed)
        .field("maxMotorTorque", &HingeJoint::maxMotorTorque)
        .field("useLimits", &HingeJoint::useLimits)
        .field("lowerAngle", &HingeJoint::lowerAngle)
        .field("upperAngle", &HingeJoint::upperAngle)
        .field("collideConnected", &HingeJoint::collideConnected);
}

void HingeJoint::onStart() {
    auto* own = object().get<RigidBody>();
    if (!own) {
        log(object().name() + ": a hinge needs a RigidBody on its object");
        return;
    }
    HingeDef def;
    if (connectedBody) {
        auto* other = connectedBody->get<RigidBody>();
        if (!other) {
            log(object().name() + ": the hinge's connectedBody has no RigidBody");
            return;
        }
        // Angles are of this object relative to the one it hangs on.
        def.a = other->body();
        def.b = own->body();
    } else {
        // With b left null the hinge is to the world, and speed and angle are still those of this
        // object.
        def.a = own->body();
    }
    // HingeDef wants a world position, so the local anchor goes through the object's full
    // transform, scale included.
    def.anchor = object().worldMatrix().apply(anchor);
    def.motor = useMotor;
    def.motorSpeedDeg = motorSpeed;
    def.maxMotorTorque = maxMotorTorque;
    def.limit = useLimits;
    def.lowerDeg = lowerAngle;
    def.upperDeg = upperAngle;
    def.collideConnected = collideConnected;
    joint_ = engine().physics().createHinge(def);
}

void HingeJoint::onDestroy() {
    // A joint dies with either body; only destroy it while both still stand.
    auto* own = object().get<RigidBody>();
    // An empty connectedBody counts as alive, because the hinge then hangs on the world and has no
    // second object to lose.
    bool otherAlive = !connectedBody || (connectedBody->alive() && connectedBody->get<RigidBody>());
    if (joint_ && own && otherAlive) engine().physics().destroyJoint(joint_);
    joint_ = nullptr;
}

void HingeJoint::setMotorSpeed(float d) {
    // Stored as well as passed on, so a speed set before onStart() goes into the joint when it is
    // made.
    motorSpeed = d;
    if (joint_) joint_->SetMotorSpeed(degToRad(d));
}

void HingeJoint::enableMotor(bool on) {
    useMotor = on;
    if (joint_) joint_->EnableMotor(on);
}

float HingeJoint::jointAngle() const {
    return joint_ ? joint_->GetJointAngle() * 180.0f / kPi : 0.0f;
}

}  // namespace eng
