#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/runtime/RuntimeSystem.h"

class b2Body;
class b2World;

namespace douse {

class Collider2D;
class ContactTracker;
class Joint2D;
class Rigidbody2D;
class Runtime;

// The Box2D world of everything loaded (one for the active and the kept scenes). Construct it
// after the Runtime: it adds itself as a system and runs one Box2D step per fixed step.
//
// A fixed step, in order:
//   1. bodies (and static colliders) whose transforms game code moved are teleported there;
//      joints waiting for their bodies are created
//   2. b2World::Step(1/60 s, 8 velocity, 3 position iterations)
//   3. dynamic and kinematic poses are written back to their transforms
//   4. joints whose reaction force exceeds their break force break (onJointBreak2D)
//   5. collision and trigger enter/exit collected during the step are delivered, then
//      onTriggerStay2D for trigger pairs that were already touching before this step
// Writing poses back before the callbacks lets callbacks see where things are now and move
// transforms themselves (that move teleports the body at the next step).
//
// Contacts that end outside a step (a collider disabled or destroyed, a body disabled or
// destroyed) deliver their exit right away, while both sides still exist. Callbacks follow
// the usual 2D-physics convention: they reach every component of the collider's object (and of
// its body's object, when that is another object), enabled or not, unless the object is
// inactive or being destroyed.
class PhysicsWorld : public RuntimeSystem {
public:
    static constexpr float kGravity = -9.81f;  // m/s^2
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& instance();
    static bool exists();

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    void fixedStep() override;
    // One step of dt seconds (fixedStep uses the fixed 1/60 s).
    void step(float dt);
    int64_t stepCount() const { return stepCount_; }

    // Delivers contact events that are waiting (safe to call any time outside a step).
    void dispatchEvents();
    bool isLocked() const;

    b2World& box2d() { return *world_; }
    // A static body at the origin: the "world" end of joints without a connected body.
    b2Body* groundBody() const { return ground_; }

    // Registered components, in the order they joined (the order the world treats them in).
    const std::vector<Rigidbody2D*>& rigidbodies() const { return bodies_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class ContactTracker;
    class JointGoodbye;

    // Holds ends of contacts of one collider or body while it is rebuilt, so that a resize or
    // a body type change does not read as exit + enter; see ContactTracker.
    struct HoldEnds {
        HoldEnds(PhysicsWorld& world, const Collider2D* collider, const b2Body* body);
        ~HoldEnds();
        PhysicsWorld& world;
    };

    // No component and no Box2D body or joint left but the ground.
    bool isEmpty() const;
    void renewIfEmpty();
    void addRigidbody(Rigidbody2D* body);
    void removeRigidbody(Rigidbody2D* body);
    void addCollider(Collider2D* collider);
    void removeCollider(Collider2D* collider);
    void addJoint(Joint2D* joint);
    void removeJoint(Joint2D* joint);
    // Destroys a body; joints on it learn which body went (see Joint2D).
    void destroyBody(b2Body* body);
    uint64_t nextShapeSequence() { return ++shapeSequence_; }

    void teleportMovedBodies();
    void createPendingJoints();
    void writeBackPoses();
    void breakJoints(float dt);

    static PhysicsWorld* instance_;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<JointGoodbye> goodbye_;
    b2Body* ground_ = nullptr;
    b2Body* dyingBody_ = nullptr;
    Runtime* runtime_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    int64_t stepCount_ = 0;
    uint64_t shapeSequence_ = 0;
};

}  // namespace douse
