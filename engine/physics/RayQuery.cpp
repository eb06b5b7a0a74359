/*
 * Collects what a ray hits, either the closest collider or each collider once, and checks rays
 * before they are cast. ReportFixture steers the cast by its return value: -1 ignores a fixture, a
 * fraction shortens the ray, 1 leaves its length alone. finish() must follow the cast, since hits
 * carry no rigidbody until then.
 */
#include "engine/physics/RayQuery.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace douse {

float RayQuery::ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
    auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    if (!c || (!includeTriggers && f->IsSensor())) return -1.0f;  // ignore, carry on
    // The distance comes from the fraction: 0.25 of a ray of length 8 is 2.
    RaycastHit2D hit{c, nullptr, fromB2(point), fromB2(normal), fraction * length, fraction};
    if (!all) {
        // Clipping the ray to this hit makes Box2D report only closer ones; equal ones are
        // broken by creation order.
        if (!closest || fraction < closest.fraction ||
            (fraction == closest.fraction && c->shapeSequence() < closest.collider->shapeSequence()))
            closest = hit;
        return fraction;
    }
    // A collider can own several fixtures, so a later one only replaces its hit when nearer.
    auto same = std::find_if(all->begin(), all->end(), [c](auto& h) { return h.collider == c; });
    if (same == all->end()) all->push_back(hit);
    else if (fraction < same->fraction) *same = hit;
    return 1.0f;
}

void RayQuery::finish() {
    if (closest) closest.rigidbody = closest.collider->attachedRigidbody();
    if (all)
        for (auto& hit : *all) hit.rigidbody = hit.collider->attachedRigidbody();
}

bool prepareRay(Vec2 origin, Vec2& direction, float& distance) {
    if (!PhysicsWorld::exists()) return false;
    direction = direction.normalized();
    // A direction still of zero length after normalising gives the ray no way to point.
    if (direction.lengthSquared() == 0.0f || std::isnan(distance)) return false;
    distance = std::min(distance, Physics2D::kMaxRayLength);
    return distance > 0.0f && std::isfinite(origin.x) && std::isfinite(origin.y);
}

}  // namespace douse
