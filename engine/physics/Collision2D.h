#pragma once
#include "engine/math/Vec2.h"

namespace douse {

class Collider2D;
class GameObject;
class Rigidbody2D;

// One point of a contact manifold, seen from the receiving collider.
struct ContactPoint2D {
    Vec2 point;               // world position, metres
    Vec2 normal;              // unit, pointing from the other collider towards the receiver
    float normalImpulse = 0;  // N*s the solver applied at this point in the first step
};

// What onCollisionEnter2D / onCollisionExit2D receive. Pointers are valid for the duration of
// the callback only; keep a Ref to hold on to anything.
struct Collision2D {
    static constexpr int kMaxContacts = 2;

    Collider2D* collider = nullptr;        // the other collider
    Collider2D* otherCollider = nullptr;   // the receiving collider
    Rigidbody2D* rigidbody = nullptr;      // the other collider's body, null when static
    Rigidbody2D* otherRigidbody = nullptr; // the receiver's body, null when static
    GameObject* gameObject = nullptr;      // the other collider's object

    ContactPoint2D contacts[kMaxContacts];
    int contactCount = 0;                  // 0 on exit
    // Velocity of the other body relative to the receiver (other - receiver), m/s, taken when
    // the contact began (before the solver) or ended.
    Vec2 relativeVelocity;

    // Normal impulse of the first contact point (0 without points).
    float normalImpulse() const { return contactCount > 0 ? contacts[0].normalImpulse : 0.0f; }
};

}  // namespace douse
