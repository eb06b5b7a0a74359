#pragma once
#include <memory>

namespace douse {

// Surface properties shared by colliders. Box2D mixes two touching surfaces as
// friction = sqrt(f1 * f2) and bounciness = max(b1, b2). Changes to a material reach a collider
// when it is assigned again (setMaterial), as fixtures copy the values.
struct PhysicsMaterial2D {
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;

    float friction = kDefaultFriction;      // Coulomb coefficient, usually 0..1
    float bounciness = kDefaultBounciness;  // restitution 0 (no bounce) .. 1 (elastic)
};

using PhysicsMaterialPtr = std::shared_ptr<PhysicsMaterial2D>;

}  // namespace douse
