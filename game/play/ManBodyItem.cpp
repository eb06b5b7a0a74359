#include "game/play/ManBodyItem.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace douse {

void ManBodyItem::onJointBreak2D(Joint2D&) { Routines::start(this, addForce()); }

void ManBodyItem::removeMaterial(GameObject& part) {
    for (Collider2D* c : part.getComponents<Collider2D>()) c->setMaterial(nullptr);
}

Routine ManBodyItem::addForce() {
    // The engine is still inside the physics step's aftermath: re-parent a frame later.
    co_await nextFrame();
    transform().setParent(nullptr, true);
    for (auto& ref : hingeConnectToMe) {
        GameObject* part = ref.get();
        if (!part) continue;
        part->transform().setParent(nullptr, true);
        removeMaterial(*part);
    }
    removeMaterial(*gameObject());
}

}  // namespace douse
