/*
 * Switches a referenced body to dynamic when an accepted object enters the trigger area; the tag
 * is tested first, and the list is searched only when the tag does not match.
 */
#include "game/play/mechanisms/SetDynamic.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace douse {

void SetDynamic::onTriggerEnter2D(Collider2D& other) {
    GameObject* obj = other.gameObject();
    if (!obj->compareTag(kReleaseTag) && !isTrigger(obj)) return;
    if (auto* body = rb.get()) body->setBodyType(RigidbodyType2D::Dynamic);
}

bool SetDynamic::isTrigger(const GameObject* obj) const {
    for (auto& t : trigger)
        if (t.get() == obj) return true;
    return false;
}

}  // namespace douse
