#pragma once
#include <limits>
#include <vector>

#include "engine/math/Vec2.h"

namespace douse {

class Collider2D;
class Rigidbody2D;

// What a ray hit. Converts to false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the collider's body, null when static
    Vec2 point;                        // world, metres
    Vec2 normal;                       // unit surface normal at the point
    float distance = 0;                // metres from the origin
    float fraction = 0;                // distance / the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

// Queries against the PhysicsWorld (nothing is found without one). Results are deterministic:
// colliders come in the order their fixtures were made (a collider that is enabled again or
// rebuilt after a shape change moves to the end); ray hits at the same distance too.
// Rays that start inside a shape do not hit that shape. Triggers are included when
// includeTriggers is true, which defaults to queriesHitTriggers.
class Physics2D {
public:
    static inline bool queriesHitTriggers = true;
    // Rays of infinite length are cut to this many metres.
    static constexpr float kMaxRayLength = 10000.0f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static std::vector<Collider2D*> overlapPointAll(Vec2 point, bool includeTriggers = queriesHitTriggers);
    // The first collider of overlapPointAll, or null.
    static Collider2D* overlapPoint(Vec2 point, bool includeTriggers = queriesHitTriggers);
    // The closest hit along direction (any length, normalised here) within distance metres.
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                bool includeTriggers = queriesHitTriggers);
    // Every collider the ray crosses, nearest first, once each (at its nearest hit).
    static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                bool includeTriggers = queriesHitTriggers);
};

}  // namespace douse
