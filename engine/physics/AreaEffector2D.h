#pragma once
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class Collider2D;
class Rigidbody2D;

// A force field over the trigger colliders of its object (a fan, a hair dryer's stream): every
// fixed step, each dynamic body with a collider inside gets forceMagnitude newtons along
// forceAngle, at its centre of mass, plus a drag against its velocity. A body touching the
// area with several colliders is pushed once. Bodies are pushed in the order they entered,
// so the result does not depend on memory layout.
//
// The field works while the component is enabled and its object active; deactivating the
// object removes its colliders, so bodies leave the field at once.
class AreaEffector2D : public Component {
public:
    float forceAngle = 0.0f;       // degrees counter-clockwise from +x
    bool useGlobalAngle = false;   // false: the angle turns with the object's rotation
    float forceMagnitude = 0.0f;   // N (negative pushes the other way)
    float drag = 0.0f;             // 1/s: extra linear drag inside the area, as a force -v*drag*mass
    float angularDrag = 0.0f;      // 1/s: the same for spin, as a torque -w*angularDrag*inertia

    // World direction of the push (unit).
    Vec2 forceDirection() const;
    // The bodies inside now, in entering order.
    std::vector<Rigidbody2D*> bodiesInside() const;

    void onEnable() override { wakePending_ = true; }
    void fixedUpdate() override;
    void onDisable() override;
    void onTriggerEnter2D(Collider2D& other) override;
    void onTriggerExit2D(Collider2D& other) override;

private:
    // Box2D lets resting bodies sleep, and a sleeping body never begins a contact with a
    // collider that was switched on next to it: wake whatever lies in our area.
    void wakeBodiesInArea();

    std::vector<Ref<Collider2D>> inside_;
    bool wakePending_ = true;  // colliders touching one of our triggers
};

}  // namespace douse
