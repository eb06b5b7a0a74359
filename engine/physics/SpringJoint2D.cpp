#include "engine/physics/SpringJoint2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/physics/Box2DConvert.h"
#include "engine/platform/Log.h"

namespace douse {

void SpringJoint2D::setDistance(float metres) {
    if (!(metres >= 0) || !std::isfinite(metres)) {
        Log::warning("SpringJoint2D distance must be zero or more: unchanged");
        return;
    }
    distance_ = metres;
    applySpring();
}

void SpringJoint2D::setAutoConfigureDistance(bool autoConfigure) { autoConfigureDistance_ = autoConfigure; }

void SpringJoint2D::setFrequency(float hertz) {
    frequency_ = std::isfinite(hertz) ? std::max(0.0f, hertz) : 0.0f;
    applySpring();
}

void SpringJoint2D::setDampingRatio(float ratio) {
    dampingRatio_ = std::isfinite(ratio) ? std::max(0.0f, ratio) : 0.0f;
    applySpring();
}

void SpringJoint2D::applySpring() {
    if (!joint_) return;
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    float length = std::max(distance_, b2_linearSlop);
    float stiffness = 0, damping = 0;
    if (frequency_ > 0) b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
    j->SetLength(length);
    // A spring may stretch and squash freely; without one the length is held exactly.
    // Box2D clamps each bound against the other: open the top first. The open top is large
    // but finite: Box2D turns it into a bias of (top - length) per step, and an infinite bias
    // times the zero mass of two non-dynamic bodies makes NaN poses.
    j->SetMaxLength(kOpenMaxLength);
    j->SetMinLength(frequency_ > 0 ? 0.0f : length);
    j->SetMaxLength(frequency_ > 0 ? kOpenMaxLength : length);
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    springMassA_ = j->GetBodyA()->GetMass();
    springMassB_ = j->GetBodyB()->GetMass();
    // Box2D's setters leave sleeping bodies asleep.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

void SpringJoint2D::fixedUpdate() {
    // Stiffness and damping follow from the bodies' masses: a body that became dynamic (or
    // changed its mass) since they were set needs them again.
    if (!joint_) return;
    if (joint_->GetBodyA()->GetMass() != springMassA_ || joint_->GetBodyB()->GetMass() != springMassB_) applySpring();
}

b2Joint* SpringJoint2D::createJoint(b2World& world, b2Body* connected, b2Body* own) {
    b2DistanceJointDef def;
    def.bodyA = connected;
    def.bodyB = own;
    Vec2 a, b;
    resolveAnchors(connected, own, a, b);
    def.localAnchorA = toB2(a);
    def.localAnchorB = toB2(b);
    if (autoConfigureDistance_)
        distance_ = b2Distance(connected->GetWorldPoint(def.localAnchorA), own->GetWorldPoint(def.localAnchorB));
    def.length = std::max(distance_, b2_linearSlop);
    def.collideConnected = enableCollision();
    b2Joint* joint = world.CreateJoint(&def);
    joint_ = joint;
    applySpring();
    return joint;
}

}  // namespace douse
