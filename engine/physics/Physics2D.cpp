/*
 * Answers point and ray queries by letting Box2D call back for candidate fixtures, then mapping
 * these to colliders through the fixtures' user data. Box2D reports in the order of its internal
 * tree, so lists of results are sorted before they are returned.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayQuery.h"

namespace douse {
namespace {

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

struct PointQuery : b2QueryCallback {
    b2Vec2 point;
    bool includeTriggers = true;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = colliderOf(f);
        if (!c || (!includeTriggers && f->IsSensor())) return true;
        // Box2D reports fixtures whose bounding boxes overlap, so TestPoint decides. The search of
        // found keeps a collider with several fixtures from being listed twice.
        if (std::find(found.begin(), found.end(), c) == found.end() && f->TestPoint(point)) found.push_back(c);
        return true;
    }
};

void castRay(RayQuery& q, Vec2 origin, Vec2 direction, float distance) {
    q.length = distance;
    // From (1, 2) along (0, 1) for 5 m the ray ends at (1, 7). The distance must be finite:
    // infinity times a zero component is NaN.
    PhysicsWorld::instance().box2d().RayCast(&q, toB2(origin), toB2(origin + direction * distance));
    q.finish();
}

}  // namespace

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, bool includeTriggers) {
    if (!PhysicsWorld::exists()) return {};
    PointQuery q;
    q.point = toB2(point);
    q.includeTriggers = includeTriggers;
    b2AABB box;
    const float e = 1e-4f;
    box.lowerBound = {point.x - e, point.y - e};
    box.upperBound = {point.x + e, point.y + e};
    PhysicsWorld::instance().box2d().QueryAABB(&q, box);
    std::sort(q.found.begin(), q.found.end(),
              [](Collider2D* a, Collider2D* b) { return a->shapeSequence() < b->shapeSequence(); });
    // A member of a local is not moved implicitly, so without std::move the vector would be
    // copied.
    return std::move(q.found);
}

Collider2D* Physics2D::overlapPoint(Vec2 point, bool includeTriggers) {
    auto all = overlapPointAll(point, includeTriggers);
    return all.empty() ? nullptr : all.front();
}

// No allocation: particles cast one ray each per step.
RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, bool includeTriggers) {
    if (!prepareRay(origin, direction, distance)) return {};
    RayQuery q;
    q.includeTriggers = includeTriggers;
    castRay(q, origin, direction, distance);
    return q.closest;
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, bool includeTriggers) {
    std::vector<RaycastHit2D> hits;
    if (!prepareRay(origin, direction, distance)) return hits;
    RayQuery q;
    q.includeTriggers = includeTriggers;
    q.all = &hits;
    castRay(q, origin, direction, distance);
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // The hits share one ray length, so comparing fractions compares distances. At fractions
        // 0.5, 0.2 and 0.5 the 0.2 hit comes first, and the tie goes to the lower shapeSequence.
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->shapeSequence() < b.collider->shapeSequence();
    });
    return hits;
}

}  // namespace douse
