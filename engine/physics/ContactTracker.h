#pragma once
// Engine-internal: turns Box2D's begin/end contact reports into per-collider-pair enter, stay
// and exit events. Box2D reports each touching fixture pair; a collider may have several
// fixtures, so a pair of colliders touches while at least one of its fixture pairs does.
// Box2D has no "stay": the set of touching pairs is kept here and stays are made from it.
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Recycling.h"
#include "engine/scene/Ref.h"

namespace douse {

class Collider2D;

class ContactTracker : public b2ContactListener {
public:
    // Called by Box2D, inside Step or inside a world change (fixture or body destroyed,
    // body disabled or retyped). Never touches the world or game code.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    void beginStep(int64_t step);
    // After the step: held pairs that did not touch again exit; touching trigger pairs from
    // earlier steps get a stay.
    void finishStep();
    // Delivers queued events in order. Reentrant calls return at once: the outer call carries on
    // with whatever the callbacks queued.
    void dispatch();

    // Drops what is left of a collider's pairs after its fixtures went (held pairs exit).
    void forgetCollider(const Collider2D& collider, bool notify);
    void hold(const Collider2D* collider, const b2Body* body);
    void release() { hold(nullptr, nullptr); }

    bool isTouching(const Collider2D& a, const Collider2D& b) const;
    int touchingPairCount() const { return static_cast<int>(pairs_.size()); }

private:
    using PairKey = std::pair<uint64_t, uint64_t>;  // collider ids, lower first

    struct Pair {
        Ref<Collider2D> a, b;  // a has the lower id
        int fixturePairs = 0;
        bool trigger = false;
        bool held = false;      // ended while its collider was rebuilt: exits unless it resumes
        int64_t heldUntil = 0;  // the step after which a held pair that did not resume exits
        int64_t beganStep = 0;
    };

    enum class Kind : uint8_t { Enter, Stay, Exit };

    struct Event {
        Kind kind = Kind::Enter;
        bool trigger = false;
        PairKey key;
        Ref<Collider2D> a, b;
        int pointCount = 0;
        Vec2 points[Collision2D::kMaxContacts];
        float impulses[Collision2D::kMaxContacts] = {0, 0};
        Vec2 normal;  // from a towards b
        Vec2 velocityA, velocityB;
    };

    static PairKey keyOf(const Collider2D& a, const Collider2D& b);
    void queueExit(const PairKey& key, const Pair& pair, b2Contact* contact);
    bool isHeld(b2Fixture* a, b2Fixture* b) const;
    void deliver(const Event& event);
    void deliverTrigger(const Event& event, Collider2D& receiver, Collider2D& other);
    void deliverCollision(const Event& event, Collider2D& receiver, Collider2D& other, bool receiverIsA);

    // Pairs begin and end all the time while things move: their nodes are recycled.
    std::map<PairKey, Pair, std::less<PairKey>, RecyclingAllocator<std::pair<const PairKey, Pair>>> pairs_;
    // Queued events; dispatch reads from head_ and clears the list (keeping its storage) once
    // everything was delivered. PostSolve fills in the impulse of an enter by its index.
    std::vector<Event> events_;
    size_t head_ = 0;
    std::vector<std::pair<b2Contact*, size_t>> awaitingImpulse_;
    const Collider2D* heldCollider_ = nullptr;
    const b2Body* heldBody_ = nullptr;
    int64_t holdUntil_ = 0;
    int64_t step_ = 0;
    bool dispatching_ = false;
};

}  // namespace douse
