/*
 * Answers ray casts from a grid that begin() fills, or from the Box2D world when no batch is open
 * or the grid declines the ray. Both routes feed the same RayQuery, whose finish() runs once the
 * cast is over.
 */
#include "engine/physics/RayBatch.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayGrid.h"
#include "engine/physics/RayQuery.h"

namespace douse {

RayBatch::RayBatch() : grid_(std::make_unique<RayGrid>()) {}
// Defined here, where RayGrid is a complete type, as unique_ptr needs to delete it.
RayBatch::~RayBatch() = default;

void RayBatch::begin() {
    ready_ = PhysicsWorld::exists();
    if (ready_) grid_->build(PhysicsWorld::instance().box2d());
}

// The steps of Physics2D::raycast, with the grid in the world's place.
RaycastHit2D RayBatch::raycast(Vec2 origin, Vec2 direction, float distance, bool includeTriggers) {
    if (!prepareRay(origin, direction, distance)) return {};
    RayQuery q;
    q.includeTriggers = includeTriggers;
    q.length = distance;
    const b2Vec2 p1 = toB2(origin), p2 = toB2(origin + direction * distance);
    if (!ready_ || !grid_->cast(q, p1, p2)) PhysicsWorld::instance().box2d().RayCast(&q, p1, p2);
    q.finish();
    return q.closest;
}

}  // namespace douse
