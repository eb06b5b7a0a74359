#pragma once
#include <limits>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class b2Body;
class b2Joint;
class b2World;

namespace douse {

class Rigidbody2D;

// A Box2D joint between the Rigidbody2D on this object and a connected body (null: the world).
// The Box2D joint is made at the first physics step after the component is enabled, once both
// bodies exist, and destroyed when the component is disabled or destroyed. In Box2D terms body
// A is the connected body (or the world) and body B is ours.
//
// Break force: after each step the joint's reaction force (N) is compared with it; above it
// the joint breaks: onJointBreak2D(joint) reaches the components of this object and the
// component is destroyed. If the connected body is destroyed, the joint holds on to the world
// where that body's anchor was.
class Joint2D : public Component {
public:
    static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

    ~Joint2D() override;

    Rigidbody2D* connectedBody() const { return connected_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool enable);
    float breakForce() const { return breakForce_; }
    void setBreakForce(float newtons);

    // The body this joint moves (this object's Rigidbody2D).
    Rigidbody2D* attachedRigidbody() const;
    // What the joint applied to our body in the last step: force in N, torque in N*m.
    Vec2 reactionForce() const;
    float reactionTorque() const;
    bool isBroken() const { return broken_; }
    // Engine-facing: null until created (the first step after enabling) and after breaking.
    b2Joint* joint() const { return joint_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    // Builds the Box2D joint; connected is the world's ground body when there is none.
    virtual b2Joint* createJoint(b2World& world, b2Body* connected, b2Body* own) = 0;
    // The connected body went away: keep its anchor as a world point.
    virtual void connectedBodyLost(b2Joint* joint) {}
    // After a change Box2D cannot apply in place: the joint is made again at the next step.
    void recreate();
    b2Joint* joint_ = nullptr;

private:
    friend class PhysicsWorld;

    void tryCreate();
    void destroyJoint();
    void jointLostBody(b2Joint* joint, b2Body* dying);

    Ref<Rigidbody2D> connected_;
    bool enableCollision_ = false;
    float breakForce_ = kUnbreakable;
    bool active_ = false;   // between onEnable and onDisable
    bool pending_ = false;  // waiting for the next step to be made
    bool broken_ = false;
    bool warned_ = false;
};

// A joint with an anchor on each body.
class AnchoredJoint2D : public Joint2D {
public:
    // In our body's local space (metres, unscaled).
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 localPoint);
    // In the connected body's local space, or a world point without a connected body.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 point);
    // When true (the default), the connected anchor is placed where our anchor is when the
    // joint is made.
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void setAutoConfigureConnectedAnchor(bool autoConfigure);

protected:
    // The anchors in Box2D's local spaces: A on the connected body, B on ours.
    void resolveAnchors(b2Body* connected, b2Body* own, Vec2& localA, Vec2& localB);
    void connectedBodyLost(b2Joint* joint) override;

private:
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConfigure_ = true;
};

}  // namespace douse
