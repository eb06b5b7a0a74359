/*
 * Keeps a component in step with a Box2D joint that can only be made between steps and can vanish
 * with either body. Enabling, or changing what the joint is built from, only marks it pending.
 * PhysicsWorld then calls tryCreate at its next step, and again at later ones while a body is
 * missing, and the subclass's createJoint does the building. Once broken_ is set, the joint is not
 * made again.
 */
#include "engine/physics/Joint2D.h"

#include <cmath>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace douse {

Joint2D::~Joint2D() {
    // Without a world no Box2D joint is left to free. After onDestroy the two calls below find
    // nothing to do.
    if (!PhysicsWorld::exists()) return;
    destroyJoint();
    PhysicsWorld::instance().removeJoint(this);
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    if (connected_.get() == body) return;
    connected_ = Ref<Rigidbody2D>(body);
    recreate();
}

void Joint2D::setEnableCollision(bool enable) {
    if (enableCollision_ == enable) return;
    enableCollision_ = enable;
    recreate();
}

void Joint2D::setBreakForce(float newtons) {
    // NaN needs its own test because NaN < 0 is false. Zero is kept: the joint then breaks under
    // any force above 0.
    if (std::isnan(newtons) || newtons < 0) {
        Log::warning("Joint2D break force must be zero or more: unbreakable");
        newtons = kUnbreakable;
    }
    breakForce_ = newtons;
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject() ? gameObject()->getComponent<Rigidbody2D>() : nullptr; }

Vec2 Joint2D::reactionForce() const {
    // Box2D keeps an impulse and wants the inverse time step: at 0.02 s, 0.2 N*s times 50 gives 10
    // N.
    return joint_ ? fromB2(joint_->GetReactionForce(1.0f / Time::fixedDeltaTime())) : Vec2{};
}

float Joint2D::reactionTorque() const {
    return joint_ ? joint_->GetReactionTorque(1.0f / Time::fixedDeltaTime()) : 0.0f;
}

void Joint2D::awake() {
    if (PhysicsWorld::exists()) PhysicsWorld::instance().addJoint(this);
}

void Joint2D::onEnable() {
    active_ = true;
    pending_ = !broken_;
}

void Joint2D::onDisable() {
    active_ = false;
    pending_ = false;
    destroyJoint();
}

void Joint2D::onDestroy() {
    onDisable();
    if (PhysicsWorld::exists()) PhysicsWorld::instance().removeJoint(this);
}

void Joint2D::recreate() {
    destroyJoint();
    pending_ = active_ && !broken_;
}

void Joint2D::destroyJoint() {
    if (!joint_) return;
    if (PhysicsWorld::exists()) {
        PhysicsWorld& world = PhysicsWorld::instance();
        if (world.isLocked()) {
            Log::error("Joint2D changed during a physics step: ignored");
            return;
        }
        world.box2d().DestroyJoint(joint_);
    }
    joint_ = nullptr;
}

void Joint2D::tryCreate() {
    if (joint_ || broken_ || !active_) {
        pending_ = false;
        return;
    }
    Rigidbody2D* own = attachedRigidbody();
    if (!own || !own->body()) {
        if (!warned_) Log::warning("Joint2D on \"" + gameObject()->path() + "\" needs a Rigidbody2D on its object");
        warned_ = true;
        return;  // still pending: the body may come
    }
    PhysicsWorld& world = PhysicsWorld::instance();
    b2Body* other = world.groundBody();
    if (Rigidbody2D* rb = connected_.get()) {
        if (!rb->body()) return;  // its object has not woken yet
        other = rb->body();
    }
    // Cleared before the test for a self-connection, so that mistake is logged once and not at
    // every step.
    pending_ = false;
    if (other == own->body()) {
        Log::warning("Joint2D on \"" + gameObject()->path() + "\" is connected to its own body: ignored");
        return;
    }
    joint_ = createJoint(world.box2d(), other, own->body());
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

void Joint2D::jointLostBody(b2Joint* joint, b2Body* dying) {
    if (joint != joint_) return;
    // If our own body died instead, connected_ is kept and the joint waits for us to have a body
    // again.
    bool connectedDied = dying && dying == joint->GetBodyA();
    if (connectedDied) {
        connectedBodyLost(joint);
        connected_.reset();
    }
    joint_ = nullptr;  // Box2D frees it
    pending_ = active_ && !broken_;
}

void AnchoredJoint2D::setAnchor(Vec2 localPoint) {
    anchor_ = localPoint;
    recreate();
}

void AnchoredJoint2D::setConnectedAnchor(Vec2 point) {
    connectedAnchor_ = point;
    recreate();
}

void AnchoredJoint2D::setAutoConfigureConnectedAnchor(bool autoConfigure) {
    autoConfigure_ = autoConfigure;
    recreate();
}

void AnchoredJoint2D::resolveAnchors(b2Body* connected, b2Body* own, Vec2& localA, Vec2& localB) {
    // With our body at (2, 0), the other at (5, 0) and neither rotated, anchor (1, 0) is world (3,
    // 0) and is stored as (-2, 0), replacing any point set before.
    if (autoConfigure_) connectedAnchor_ = fromB2(connected->GetLocalPoint(own->GetWorldPoint(toB2(anchor_))));
    localA = connectedAnchor_;
    localB = anchor_;
}

void AnchoredJoint2D::connectedBodyLost(b2Joint* joint) {
    // The ground body sits at the origin, so its local points are world points.
    connectedAnchor_ = fromB2(joint->GetAnchorA());
    // Otherwise the next resolveAnchors would overwrite the point just saved.
    autoConfigure_ = false;
}

}  // namespace douse
