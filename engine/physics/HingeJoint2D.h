#pragma once
#include "engine/physics/Joint2D.h"

namespace douse {

// A pin: our body turns about the anchor relative to the connected body (or the world).
// Angles are degrees, counter-clockwise positive, of our body relative to the connected one,
// measured from their relative angle when the joint was first made.
class HingeJoint2D : public AnchoredJoint2D {
public:
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void setLimits(float lowerDegrees, float upperDegrees);

    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool use);
    float motorSpeed() const { return motorSpeed_; }        // degrees per second
    void setMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxMotorTorque_; }  // N*m
    void setMaxMotorTorque(float torque);

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second

protected:
    b2Joint* createJoint(b2World& world, b2Body* connected, b2Body* own) override;

private:
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 359;
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
    bool hasReference_ = false;
    float referenceAngle_ = 0;  // radians
    const b2Body* referenceBody_ = nullptr;
};

}  // namespace douse
