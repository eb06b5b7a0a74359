/*
 * Makes the Rigidbody2D on its own object dynamic once ClickDismiss reports the chosen object.
 * start() adds the handler and onDestroy() removes it through the same stored ref.
 */
#include "game/play/props/AdhesiveTrigger.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/play/ClickDismiss.h"

namespace douse {

void AdhesiveTrigger::start() {
    // With no trigger at start it does not subscribe, and clickDismiss_ stays unset.
    if (!trigger.get()) return;
    clickDismiss_ = Ref<ClickDismiss>(GameObject::findObjectOfType<ClickDismiss>());
    if (auto* c = clickDismiss_.get())
        c->onDismiss.add(Handler<void(GameObject*)>(this, &AdhesiveTrigger::onItemClick));
}

void AdhesiveTrigger::onDestroy() {
    if (auto* c = clickDismiss_.get())
        c->onDismiss.remove(Handler<void(GameObject*)>(this, &AdhesiveTrigger::onItemClick));
}

void AdhesiveTrigger::onItemClick(GameObject* obj) {
    if (!obj || obj != trigger.get()) return;
    if (auto* rb = gameObject()->getComponent<Rigidbody2D>()) rb->setBodyType(RigidbodyType2D::Dynamic);
}

}  // namespace douse
