#pragma once

namespace douse {

// Registers Rigidbody2D, the colliders and the joints with the component registry.
void registerPhysicsComponents();

}  // namespace douse
