#pragma once
// Engine-internal: how Physics2D's ray casts ask Box2D and keep the answer, shared by the
// world's own cast and the ray grid so that both answer alike.
#include <vector>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Physics2D.h"

namespace douse {

// The callback of one cast: the closest hit (ties at the same distance go to the collider
// made first), or with `all` set every collider crossed, once each at its nearest hit.
struct RayQuery : b2RayCastCallback {
    bool includeTriggers = true;
    float length = 0;
    RaycastHit2D closest;                      // when all is null
    std::vector<RaycastHit2D>* all = nullptr;  // every collider otherwise
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override;
    // Fills in the bodies once the cast is over (not for every fixture the ray crosses).
    void finish();
};

// False when there is nothing to cast: no world, no direction, no length. Normalises the
// direction and cuts the distance to Physics2D::kMaxRayLength.
bool prepareRay(Vec2 origin, Vec2& direction, float& distance);

}  // namespace douse
