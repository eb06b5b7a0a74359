/*
 * Hides its own object when the scene's ClickDismiss reports a dismissal, subscribing in start and
 * unsubscribing in onDestroy.
 */
#include "game/play/FirstUserGuideHand.h"

#include "engine/scene/GameObject.h"
#include "game/play/ClickDismiss.h"

namespace douse {

void FirstUserGuideHand::start() {
    clickDismiss_ = Ref<ClickDismiss>(GameObject::findObjectOfType<ClickDismiss>());
    if (auto* c = clickDismiss_.get()) c->onDismiss.add(Handler<void(GameObject*)>(this, &FirstUserGuideHand::onItemClick));
}

void FirstUserGuideHand::onDestroy() {
    // Names the same object and method pair that start added, so the subscription ends with this
    // component.
    if (auto* c = clickDismiss_.get())
        c->onDismiss.remove(Handler<void(GameObject*)>(this, &FirstUserGuideHand::onItemClick));
}

void FirstUserGuideHand::onItemClick(GameObject*) { gameObject()->setActive(false); }

}  // namespace douse
