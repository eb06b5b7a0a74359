/*
 * Waits for the first removal from either input component, then activates the detector's object
 * and stops listening. Both handlers unsubscribe from both lists, so whichever removal comes first
 * is the only one handled.
 */
#include "game/play/FailDetectorSwitch.h"

#include "engine/scene/GameObject.h"
#include "game/play/ClickAndMove.h"
#include "game/play/ClickDismiss.h"
#include "game/play/FailDetector.h"

namespace douse {

void FailDetectorSwitch::start() {
    clickDismiss_ = Ref<ClickDismiss>(GameObject::findObjectOfType<ClickDismiss>());
    clickAndMove_ = Ref<ClickAndMove>(GameObject::findObjectOfType<ClickAndMove>());
    if (auto* c = clickDismiss_.get()) c->onDismiss.add(Handler<void(GameObject*)>(this, &FailDetectorSwitch::onItemClick));
    if (auto* m = clickAndMove_.get())
        m->onDismiss.add(Handler<void(GameObject*)>(this, &FailDetectorSwitch::onMovableRemoved));
}

// Covers a scene that ends before any removal; after one, the handlers are already off and this
// repeats the removal.
void FailDetectorSwitch::onDestroy() { unsubscribe(); }

void FailDetectorSwitch::unsubscribe() {
    if (auto* c = clickDismiss_.get())
        c->onDismiss.remove(Handler<void(GameObject*)>(this, &FailDetectorSwitch::onItemClick));
    if (auto* m = clickAndMove_.get())
        m->onDismiss.remove(Handler<void(GameObject*)>(this, &FailDetectorSwitch::onMovableRemoved));
}

void FailDetectorSwitch::onItemClick(GameObject* obj) {
    unsubscribe();
    FailDetector* d = detector.get();
    if (!d) return;
    d->gameObject()->setActive(true);
    // Handing the object over keeps the detector's count right, and lets a variant react to which
    // piece went first.
    d->onSwitchedOn(obj);  // it subscribes from its start on, after this removal
}

void FailDetectorSwitch::onMovableRemoved(GameObject*) {
    unsubscribe();
    if (FailDetector* d = detector.get()) d->gameObject()->setActive(true);
}

}  // namespace douse
