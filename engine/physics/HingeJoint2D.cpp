/*
 * Holds a hinge's settings in degrees and applies them to a Box2D revolute joint in radians. The
 * setters store a value first and pass it on if a joint exists; createJoint copies the stored
 * values into the definition, so settings survive while there is no joint.
 */
#include "engine/physics/HingeJoint2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DConvert.h"
#include "engine/platform/Log.h"

namespace douse {
namespace {

// The cast holds because createJoint makes nothing but revolute joints.
b2RevoluteJoint* revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }

}  // namespace

void HingeJoint2D::setUseLimits(bool use) {
    useLimits_ = use;
    if (joint_) revolute(joint_)->EnableLimit(use);
}

void HingeJoint2D::setLimits(float lowerDegrees, float upperDegrees) {
    // NaN would slip through the comparison below, as it is neither above nor below anything.
    if (!std::isfinite(lowerDegrees) || !std::isfinite(upperDegrees)) {
        Log::warning("HingeJoint2D limits must be finite: unchanged");
        return;
    }
    if (lowerDegrees > upperDegrees) {
        Log::warning("HingeJoint2D lower limit above upper: swapped");
        std::swap(lowerDegrees, upperDegrees);
    }
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    if (joint_) revolute(joint_)->SetLimits(lowerDegrees * kDegToRad, upperDegrees * kDegToRad);
}

void HingeJoint2D::setUseMotor(bool use) {
    useMotor_ = use;
    if (joint_) revolute(joint_)->EnableMotor(use);
}

void HingeJoint2D::setMotorSpeed(float degreesPerSecond) {
    motorSpeed_ = degreesPerSecond;
    if (joint_) revolute(joint_)->SetMotorSpeed(degreesPerSecond * kDegToRad);
}

void HingeJoint2D::setMaxMotorTorque(float torque) {
    // Negative torque becomes 0, and so does NaN, because std::max keeps its first argument when
    // the comparison fails.
    maxMotorTorque_ = std::max(0.0f, torque);
    if (joint_) revolute(joint_)->SetMaxMotorTorque(maxMotorTorque_);
}

float HingeJoint2D::jointAngle() const { return joint_ ? revolute(joint_)->GetJointAngle() * kRadToDeg : 0.0f; }
float HingeJoint2D::jointSpeed() const { return joint_ ? revolute(joint_)->GetJointSpeed() * kRadToDeg : 0.0f; }

b2Joint* HingeJoint2D::createJoint(b2World& world, b2Body* connected, b2Body* own) {
    b2RevoluteJointDef def;
    def.bodyA = connected;
    def.bodyB = own;
    Vec2 a, b;
    resolveAnchors(connected, own, a, b);
    def.localAnchorA = toB2(a);
    def.localAnchorB = toB2(b);
    // Re-enabling keeps the zero of jointAngle where it was first set.
    if (!hasReference_ || referenceBody_ != connected) {
        // With own at 30 degrees and connected at 10 the reference is 20, so jointAngle starts at
        // 0. If own has turned to 50 when the joint is made again, jointAngle reads 20. A
        // different connected body starts a new zero.
        referenceAngle_ = own->GetAngle() - connected->GetAngle();
        referenceBody_ = connected;
        hasReference_ = true;
    }
    def.referenceAngle = referenceAngle_;
    def.enableLimit = useLimits_;
    def.lowerAngle = lowerAngle_ * kDegToRad;
    def.upperAngle = upperAngle_ * kDegToRad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * kDegToRad;
    def.maxMotorTorque = maxMotorTorque_;
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

}  // namespace douse
