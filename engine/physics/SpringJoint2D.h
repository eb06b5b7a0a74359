#pragma once
#include "engine/physics/Joint2D.h"

namespace douse {

// A spring between the two anchors that pulls and pushes towards its distance (Box2D's
// distance joint, made soft with b2LinearStiffness). Frequency 0 makes it a rigid rod.
class SpringJoint2D : public AnchoredJoint2D {
public:
    float distance() const { return distance_; }  // metres
    void setDistance(float metres);
    // When true (the default), the distance is the anchors' separation when the joint is made.
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void setAutoConfigureDistance(bool autoConfigure);
    float frequency() const { return frequency_; }  // Hz of the undamped oscillation
    void setFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }  // 0 none .. 1 critical
    void setDampingRatio(float ratio);

    void fixedUpdate() override;

    static constexpr float kOpenMaxLength = 1.0e5f;  // metres: "no upper bound" for a spring

protected:
    b2Joint* createJoint(b2World& world, b2Body* connected, b2Body* own) override;

private:
    void applySpring();

    float distance_ = 1.0f;
    bool autoConfigureDistance_ = true;
    float frequency_ = 1.0f;
    float dampingRatio_ = 0.0f;
    float springMassA_ = 0.0f;  // the masses stiffness and damping were computed from
    float springMassB_ = 0.0f;
};

}  // namespace douse
