/*
 * Owns the single Box2D world and runs the fixed step that keeps it and the scene's transforms in
 * agreement. Components enter themselves in plain pointer lists and must leave them before they
 * die. A step pushes moved transforms into Box2D, makes waiting joints, simulates, copies poses
 * back, breaks overloaded joints and then delivers contact events. Game code is called only after
 * the simulation proper, when the world is unlocked. On destruction the world clears the pointers
 * that surviving components hold into it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace douse {

// Box2D destroys the joints of a body it destroys; the joint's component must forget it.
class PhysicsWorld::JointGoodbye : public b2DestructionListener {
public:
    explicit JointGoodbye(PhysicsWorld& world) : world_(world) {}
    void SayGoodbye(b2Joint* joint) override {
        // The pointer is null for a joint that tryCreate did not tag.
        if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer))
            owner->jointLostBody(joint, world_.dyingBody_);
    }
    // Box2D declares this overload pure virtual, so it needs a body even though nothing is done
    // for fixtures.
    void SayGoodbye(b2Fixture*) override {}

private:
    PhysicsWorld& world_;
};

PhysicsWorld* PhysicsWorld::instance_ = nullptr;

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, kGravity))),
      contacts_(std::make_unique<ContactTracker>()),
      goodbye_(std::make_unique<JointGoodbye>(*this)) {
    assert(!instance_ && "only one PhysicsWorld at a time");
    instance_ = this;
    world_->SetContactListener(contacts_.get());
    world_->SetDestructionListener(goodbye_.get());
    // A default definition gives a static body at the origin. Joints without a connected body are
    // attached to it.
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
    if (Runtime::exists()) {
        runtime_ = &Runtime::current();
        runtime_->addSystem(this);
    } else {
        Log::warning("PhysicsWorld made without a Runtime: call fixedStep yourself");
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Only the Runtime this world was added to may be asked to remove it; that one may be gone or
    // replaced by now.
    if (runtime_ && Runtime::exists() && &Runtime::current() == runtime_) runtime_->removeSystem(this);
    // Components that outlive the world must not reach into it.
    for (auto* rb : bodies_) rb->body_ = nullptr;
    // The bodies, fixtures and joints are freed with world_ below, so the components' pointers are
    // cleared while the lists still tell who holds them.
    for (auto* c : colliders_) {
        c->fixtures_.clear();
        c->host_ = c->ownBody_ = nullptr;
        c->attached_ = nullptr;
    }
    for (auto* j : joints_) j->joint_ = nullptr;
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_.reset();
    if (instance_ == this) instance_ = nullptr;
}

PhysicsWorld& PhysicsWorld::instance() {
    assert(instance_ && "no PhysicsWorld");
    return *instance_;
}

bool PhysicsWorld::exists() { return instance_ != nullptr; }

Vec2 PhysicsWorld::gravity() const { return fromB2(world_->GetGravity()); }
void PhysicsWorld::setGravity(Vec2 gravity) { world_->SetGravity(toB2(gravity)); }
bool PhysicsWorld::isLocked() const { return world_->IsLocked(); }

void PhysicsWorld::fixedStep() { step(Time::fixedDeltaTime()); }

void PhysicsWorld::step(float dt) {
    if (dt <= 0.0f) return;
    ++stepCount_;
    // Runs before joints are made, so that anchors are worked out from the poses the transforms
    // have now.
    teleportMovedBodies();
    createPendingJoints();
    contacts_->beginStep(stepCount_);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    writeBackPoses();
    breakJoints(dt);
    contacts_->finishStep();
    // Comes last, when poses are written back and broken joints are gone, so handlers see the
    // finished step.
    contacts_->dispatch();
}

void PhysicsWorld::dispatchEvents() {
    if (!world_->IsLocked()) contacts_->dispatch();
}

void PhysicsWorld::teleportMovedBodies() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_) continue;
        const Transform& t = rb->transform();
        Vec2 p = t.position();
        float r = t.rotation();
        // Exact comparison is intended: writeBackPoses has the body remember the pose it was
        // given, so only a change made outside the simulation differs.
        if (p == rb->lastPosition_ && r == rb->lastRotation_) continue;
        rb->body_->SetTransform(toB2(p), r * kDegToRad);
        // SetTransform does not wake a sleeping body, which would otherwise hang where it was put.
        if (rb->body_->GetType() != b2_staticBody) rb->body_->SetAwake(true);
        rb->lastPosition_ = p;
        rb->lastRotation_ = r;
    }
    for (Collider2D* c : colliders_) {
        if (!c->ownBody_) continue;
        const Transform& t = c->transform();
        Vec2 p = t.position();
        float r = t.rotation();
        if (p == c->lastPosition_ && r == c->lastRotation_) continue;
        c->ownBody_->SetTransform(toB2(p), r * kDegToRad);
        c->lastPosition_ = p;
        c->lastRotation_ = r;
    }
}

void PhysicsWorld::createPendingJoints() {
    for (Joint2D* j : joints_)
        if (j->pending_) j->tryCreate();
}

void PhysicsWorld::writeBackPoses() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        Transform& t = rb->transform();
        t.setPosition(fromB2(body->GetPosition()));
        t.setRotation(body->GetAngle() * kRadToDeg);
        // Without this the next step would take the simulated movement for a teleport.
        rb->rememberPose();
    }
}

void PhysicsWorld::breakJoints(float dt) {
    // Joints are collected first and reported later, because handlers may add or destroy joints,
    // which would upset the loop over joints_. The Ref lets the second loop notice a joint that an
    // earlier handler destroyed.
    std::vector<Ref<Joint2D>> broken;
    for (Joint2D* j : joints_) {
        if (!j->joint_ || !std::isfinite(j->breakForce_)) continue;
        // Uses the dt of the step just taken to turn impulse into force. A force equal to the
        // limit holds: with a limit of 100 N, 100 stays and 100.5 breaks.
        if (j->joint_->GetReactionForce(1.0f / dt).Length() <= j->breakForce_) continue;
        j->destroyJoint();
        j->broken_ = true;
        broken.emplace_back(j);
    }
    // Game code runs only now, after the world is consistent again.
    for (auto& ref : broken) {
        Joint2D* j = ref.get();
        if (!j) continue;
        GameObject* go = j->gameObject();
        if (go->activeInHierarchy() && !go->isDestroying())
            for (Component* c : go->getComponents<Component>())
                if (!c->isDestroying()) c->onJointBreak2D(*j);
        // A broken joint goes away, as its component would.
        if (SceneManager::hasInstance()) GameObject::destroy(j);
    }
}

bool PhysicsWorld::isEmpty() const {
    // The one body allowed is the ground. Box2D is asked too, so a body that is in none of the
    // lists still counts.
    return bodies_.empty() && colliders_.empty() && joints_.empty() && world_->GetBodyCount() == 1 &&
           world_->GetJointCount() == 0;
}

// Box2D's broad-phase and contact lists keep the shape of everything that ever lived in them,
// and that history changes the order in which later contacts are solved. A world that has
// emptied out (a scene was unloaded) is therefore started afresh before its next body is made,
// so a level plays out the same whatever was played before it.
void PhysicsWorld::renewIfEmpty() {
    if (!isEmpty() || world_->IsLocked()) return;
    b2Vec2 g = world_->GetGravity();
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    // This frees the old world and its ground body, so pointers from box2d() or groundBody() must
    // not be kept across a renewal. Gravity is carried over in g; goodbye_ can stay because it
    // refers to this object and not to the Box2D world.
    world_ = std::make_unique<b2World>(g);
    contacts_ = std::make_unique<ContactTracker>();
    world_->SetContactListener(contacts_.get());
    world_->SetDestructionListener(goodbye_.get());
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
}

// There is no test for duplicates here, unlike for colliders and joints, so a body must be added
// once.
void PhysicsWorld::addRigidbody(Rigidbody2D* body) { bodies_.push_back(body); }
void PhysicsWorld::removeRigidbody(Rigidbody2D* body) { std::erase(bodies_, body); }
void PhysicsWorld::addCollider(Collider2D* collider) {
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end())
        colliders_.push_back(collider);
}
void PhysicsWorld::removeCollider(Collider2D* collider) { std::erase(colliders_, collider); }
void PhysicsWorld::addJoint(Joint2D* joint) {
    if (std::find(joints_.begin(), joints_.end(), joint) == joints_.end()) joints_.push_back(joint);
}
void PhysicsWorld::removeJoint(Joint2D* joint) { std::erase(joints_, joint); }

void PhysicsWorld::destroyBody(b2Body* body) {
    // DestroyBody calls SayGoodbye for each attached joint, and dyingBody_ tells jointLostBody
    // which end died. A body destroyed without passing through here would leave it null, and the
    // joint would not save its world anchor.
    dyingBody_ = body;
    world_->DestroyBody(body);
    dyingBody_ = nullptr;
}

// A scope guard: the hold lasts as long as this object and is released on every way out of the
// scope.
PhysicsWorld::HoldEnds::HoldEnds(PhysicsWorld& w, const Collider2D* collider, const b2Body* body) : world(w) {
    world.contacts_->hold(collider, body);
}
PhysicsWorld::HoldEnds::~HoldEnds() { world.contacts_->release(); }

}  // namespace douse
