/*
 * Counts the touching fixture pairs of two colliders and turns changes of that count into events
 * for their components. Box2D calls BeginContact, PostSolve and EndContact, which just update
 * pairs_ and append to events_; game code runs later, from dispatch. Around a step the order is
 * beginStep, the Box2D step, finishStep, then dispatch. A pair that ends under a hold stays in
 * pairs_ with a count of zero until it touches again, its time runs out in finishStep, or
 * forgetCollider drops it.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace douse {
namespace {

// Null when the fixture's pointer was zeroed for a silent removal; the contact callbacks then
// ignore it.
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Every component of the collider's object, then of its body's object when that is another.
template <class F>
void forEachReceiver(Collider2D& receiver, F&& call) {
    GameObject* objects[2] = {receiver.gameObject(), nullptr};
    if (Rigidbody2D* rb = receiver.attachedRigidbody(); rb && rb->gameObject() != objects[0])
        objects[1] = rb->gameObject();
    for (GameObject* go : objects) {
        // Checked as each object's turn comes, so a callback on the collider's object can still
        // switch off the body's object.
        if (!go || !go->activeInHierarchy() || go->isDestroying()) continue;
        // By index: a callback may add components. Removal waits for the end of the frame, and
        // everything removed is marked as destroying first.
        for (size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            if (!c->isDestroying()) call(*c);
        }
    }
}

}  // namespace

// Box2D may report two colliders in either order; ids 7 and 3 give {3, 7} both ways, so they share
// one entry.
ContactTracker::PairKey ContactTracker::keyOf(const Collider2D& a, const Collider2D& b) {
    return a.id() < b.id() ? PairKey{a.id(), b.id()} : PairKey{b.id(), a.id()};
}

void ContactTracker::beginStep(int64_t step) {
    step_ = step;
    // Contact addresses and event indices mean nothing beyond the step they were recorded in.
    awaitingImpulse_.clear();
}

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = colliderOf(fa);
    Collider2D* cb = colliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    PairKey key = keyOf(*ca, *cb);
    auto [it, isNew] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    // Tells whether Box2D's fixture A belongs to the pair's a. Bodies and normal are swapped by
    // it, so an event is always stored from a to b.
    bool aFirst = ca->id() < cb->id();
    if (isNew) {
        pair.a = Ref<Collider2D>(aFirst ? ca : cb);
        pair.b = Ref<Collider2D>(aFirst ? cb : ca);
        pair.trigger = fa->IsSensor() || fb->IsSensor();
        pair.beganStep = step_;
    }
    // Two fixtures landing one after the other take the count to 1, which enters, then 2, which
    // returns here. Lifting one leaves 1 and stays silent; the exit comes at 0.
    if (++pair.fixturePairs > 1) return;
    if (pair.held) {  // it touched again after a rebuild: no new enter
        pair.held = false;
        return;
    }

    Event e;
    e.kind = Kind::Enter;
    e.trigger = pair.trigger;
    e.key = key;
    e.a = pair.a;
    e.b = pair.b;
    b2Body* bodyA = (aFirst ? fa : fb)->GetBody();
    b2Body* bodyB = (aFirst ? fb : fa)->GetBody();
    // Velocities of the centres of mass, enough for triggers, whose sensor contacts have no
    // manifold points.
    e.velocityA = fromB2(bodyA->GetLinearVelocity());
    e.velocityB = fromB2(bodyB->GetLinearVelocity());
    if (!pair.trigger) {
        b2WorldManifold world;
        contact->GetWorldManifold(&world);
        e.pointCount = std::min(contact->GetManifold()->pointCount, Collision2D::kMaxContacts);
        // Box2D's normal points from fixture A to fixture B.
        e.normal = aFirst ? fromB2(world.normal) : -fromB2(world.normal);
        for (int i = 0; i < e.pointCount; ++i) e.points[i] = fromB2(world.points[i]);
        if (e.pointCount > 0) {
            // Measured at the first contact point, so that a body's spin counts too.
            e.velocityA = fromB2(bodyA->GetLinearVelocityFromWorldPoint(world.points[0]));
            e.velocityB = fromB2(bodyB->GetLinearVelocityFromWorldPoint(world.points[0]));
        }
    }
    events_.push_back(std::move(e));
    // An index, since later push_backs may move the events in memory.
    if (!pair.trigger) awaitingImpulse_.emplace_back(contact, events_.size() - 1);
}

// Adds impulses to enters from the current step; contacts from earlier steps are no longer in the
// list. Box2D can report a contact more than once per step, for instance from continuous
// collision, so the largest impulse is kept.
void ContactTracker::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    for (auto& [c, index] : awaitingImpulse_) {
        if (c != contact) continue;
        Event& e = events_[index];
        for (int i = 0; i < e.pointCount && i < impulse->count; ++i)
            e.impulses[i] = std::max(e.impulses[i], impulse->normalImpulses[i]);
    }
}

bool ContactTracker::isHeld(b2Fixture* a, b2Fixture* b) const {
    if (heldCollider_ && (colliderOf(a) == heldCollider_ || colliderOf(b) == heldCollider_)) return true;
    return heldBody_ && (a->GetBody() == heldBody_ || b->GetBody() == heldBody_);
}

void ContactTracker::EndContact(b2Contact* contact) {
    // The contact is going away: its address may be reused within this step.
    std::erase_if(awaitingImpulse_, [contact](auto& entry) { return entry.first == contact; });
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = colliderOf(fa);
    Collider2D* cb = colliderOf(fb);
    if (!ca || !cb) return;
    auto it = pairs_.find(keyOf(*ca, *cb));
    // Fixtures of one collider touching each other end up here too: BeginContact never made a pair
    // for them.
    if (it == pairs_.end()) return;
    Pair& pair = it->second;
    // A contact removed before it was ever counted (a begin awaiting the same step) is harmless.
    if (pair.fixturePairs == 0 || --pair.fixturePairs > 0) return;
    if (isHeld(fa, fb)) {
        pair.held = true;
        pair.heldUntil = holdUntil_;
        return;
    }
    // Queued before the erase, because the key and pair passed here live in the map node.
    queueExit(it->first, pair, contact);
    pairs_.erase(it);
}

// A null contact means Box2D's contact is already gone, so the event keeps its initial velocities.
// With a contact, both fixtures must still lead to their colliders, which EndContact has checked.
void ContactTracker::queueExit(const PairKey& key, const Pair& pair, b2Contact* contact) {
    Event e;
    e.kind = Kind::Exit;
    e.trigger = pair.trigger;
    e.key = key;
    e.a = pair.a;
    e.b = pair.b;
    if (contact) {
        b2Fixture* fa = contact->GetFixtureA();
        bool aFirst = colliderOf(fa)->id() == key.first;
        b2Body* bodyA = (aFirst ? fa : contact->GetFixtureB())->GetBody();
        b2Body* bodyB = (aFirst ? contact->GetFixtureB() : fa)->GetBody();
        e.velocityA = fromB2(bodyA->GetLinearVelocity());
        e.velocityB = fromB2(bodyB->GetLinearVelocity());
    }
    events_.push_back(std::move(e));
}

void ContactTracker::finishStep() {
    awaitingImpulse_.clear();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& pair = it->second;
        if (pair.held && pair.fixturePairs == 0) {
            // A collider rebuilt after step 10 has heldUntil 11, so it exits at the end of step 11
            // unless it touched again. For a retyped body it is 12: step 11 waits and step 12
            // decides.
            if (step_ < pair.heldUntil) {
                ++it;
                continue;
            }
            queueExit(it->first, pair, nullptr);
            it = pairs_.erase(it);
            continue;
        }
        pair.held = false;
        // The step that brought the enter gives no stay. A pair resumed after a hold keeps its
        // beganStep, so its stays carry on.
        if (pair.trigger && pair.fixturePairs > 0 && pair.beganStep < step_) {
            Event e;
            e.kind = Kind::Stay;
            e.trigger = true;
            e.key = it->first;
            e.a = pair.a;
            e.b = pair.b;
            events_.push_back(std::move(e));
        }
        ++it;
    }
}

// The id can be either half of the key, so the whole map is searched. After a silent removal the
// pairs still have their counts, as EndContact could not identify the collider; they go without an
// event.
void ContactTracker::forgetCollider(const Collider2D& collider, bool notify) {
    uint64_t id = collider.id();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first != id && it->first.second != id) {
            ++it;
            continue;
        }
        if (notify) queueExit(it->first, it->second, nullptr);
        it = pairs_.erase(it);
    }
}

void ContactTracker::hold(const Collider2D* collider, const b2Body* body) {
    // EndContact copies holdUntil_ into each pair it parks, so a later release or hold does not
    // change the deadline of pairs already waiting.
    heldCollider_ = collider;
    heldBody_ = body;
    // New fixtures find their contacts at the start of the next step; a retyped body's
    // proxies only at the end of it, so they touch again one step later.
    holdUntil_ = step_ + (body ? 2 : 1);
}

// A held pair is still in the map but has a count of zero, so it does not count as touching.
bool ContactTracker::isTouching(const Collider2D& a, const Collider2D& b) const {
    auto it = pairs_.find(keyOf(a, b));
    return it != pairs_.end() && it->second.fixturePairs > 0;
}

void ContactTracker::dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    // The size is read again each round, so events queued by callbacks are delivered by this same
    // loop.
    while (head_ < events_.size()) {
        Event e = std::move(events_[head_++]);  // a copy: callbacks may queue more
        deliver(e);
    }
    events_.clear();
    head_ = 0;
    dispatching_ = false;
}

void ContactTracker::deliver(const Event& e) {
    // A stay queued before an earlier callback ended the pair is stale.
    if (e.kind == Kind::Stay) {
        auto it = pairs_.find(e.key);
        if (it == pairs_.end() || it->second.fixturePairs == 0) return;
    }
    for (int side = 0; side < 2; ++side) {
        // Looked up again for each side: callbacks on the first side may destroy a collider, and
        // the second side is then not told.
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) return;
        Collider2D& receiver = side == 0 ? *a : *b;
        Collider2D& other = side == 0 ? *b : *a;
        if (e.trigger) deliverTrigger(e, receiver, other);
        else deliverCollision(e, receiver, other, side == 0);
    }
}

void ContactTracker::deliverTrigger(const Event& e, Collider2D& receiver, Collider2D& other) {
    // Kept as a Ref and checked before each component, since an earlier callback may have
    // destroyed the other collider.
    Ref<Collider2D> otherRef = &other == e.a.get() ? e.a : e.b;
    forEachReceiver(receiver, [&](Component& c) {
        Collider2D* o = otherRef.get();
        if (!o) return;
        switch (e.kind) {
            case Kind::Enter: c.onTriggerEnter2D(*o); break;
            case Kind::Stay: c.onTriggerStay2D(*o); break;
            case Kind::Exit: c.onTriggerExit2D(*o); break;
        }
    });
}

void ContactTracker::deliverCollision(const Event& e, Collider2D& receiver, Collider2D& other, bool receiverIsA) {
    Collision2D collision;
    collision.collider = &other;
    collision.otherCollider = &receiver;
    collision.rigidbody = other.attachedRigidbody();
    collision.otherRigidbody = receiver.attachedRigidbody();
    collision.gameObject = other.gameObject();
    collision.contactCount = e.pointCount;
    // e.normal points from a to b; a receiver's normal points from the other towards it.
    Vec2 normal = receiverIsA ? -e.normal : e.normal;
    for (int i = 0; i < e.pointCount; ++i) collision.contacts[i] = {e.points[i], normal, e.impulses[i]};
    // With a moving at 1 and b at 4 along x, a receives 3 and b receives -3.
    collision.relativeVelocity = receiverIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    Ref<Collider2D> otherRef = &other == e.a.get() ? e.a : e.b;
    forEachReceiver(receiver, [&](Component& c) {
        if (!otherRef) return;
        if (e.kind == Kind::Enter) c.onCollisionEnter2D(collision);
        else c.onCollisionExit2D(collision);
    });
}

}  // namespace douse
