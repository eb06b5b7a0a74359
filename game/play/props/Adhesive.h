#pragma once
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class GameObject;
class Rigidbody2D;

// Glue on its own body, with a trigger area around it and a solid collider. Dynamic bodies
// inside the area and the glue pull on each other every physics step; a fixed body (or a
// piece without a body) the glue touches gets an "anchor" marker where it was first touched,
// and the glue pulls itself towards that marker with a force proportional to its own mass,
// without spinning, for as long as the contact lasts.
class Adhesive : public Component {
public:
    static constexpr float kStuckAngularDrag = 1000000.0f;  // glue held by a fixed body does not turn
    static constexpr float kFreeAngularDrag = 0.05f;

    float force = 0.0f;           // N between the glue and each dynamic body in its area
    float forceOnStatic = 500.0f;  // N per kg of the glue, towards each anchor
    Ref<Rigidbody2D> mineRB;
    // Touched object -> its anchor marker, in the order first touched (so the forces add up
    // the same way every run).
    std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> staticForceAnchor;

    // The anchor recorded for obj, or null.
    GameObject* anchorOf(const GameObject* obj) const;

    void start() override;
    void lateUpdate() override;
    void onTriggerStay2D(Collider2D& other) override;
    void onCollisionEnter2D(const Collision2D& collision) override;
    void onCollisionExit2D(const Collision2D& collision) override;

private:
    static bool isDynamic(const GameObject& obj);
    void pullToAnchors();
};

}  // namespace douse
