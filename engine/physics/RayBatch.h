#pragma once
#include <memory>

#include "engine/physics/Physics2D.h"

namespace douse {

class RayGrid;

// Many short rays against the world as it stands at one moment (a particle system's step),
// answered exactly as Physics2D::raycast answers them but from a grid of the colliders' bounds
// made once for the batch instead of a walk of the world's tree per ray. Nothing in the world
// may move or change between begin() and end(); outside them, raycast goes to the world.
class RayBatch {
public:
    RayBatch();
    ~RayBatch();
    RayBatch(const RayBatch&) = delete;
    RayBatch& operator=(const RayBatch&) = delete;

    // Takes in the world as it is now (nothing without a PhysicsWorld).
    void begin();
    void end() { ready_ = false; }

    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = Physics2D::kInfinity,
                         bool includeTriggers = Physics2D::queriesHitTriggers);

private:
    std::unique_ptr<RayGrid> grid_;  // storage kept from batch to batch
    bool ready_ = false;
};

}  // namespace douse
