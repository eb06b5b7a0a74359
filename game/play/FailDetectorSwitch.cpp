#include "game/play/FailDetectorSwitch.h"

#include "engine/scene/GameObject.h"
#include "game/play/ClickDismiss.h"
#include "game/play/FailDetector.h"

namespace douse {

void FailDetectorSwitch::start() {
    clickDismiss_ = Ref<ClickDismiss>(GameObject::findObjectOfType<ClickDismiss>());
    if (auto* c = clickDismiss_.get()) c->onDismiss.add(Handler<void(GameObject*)>(this, &FailDetectorSwitch::onItemClick));
}

void FailDetectorSwitch::onDestroy() {
    if (auto* c = clickDismiss_.get())
        c->onDismiss.remove(Handler<void(GameObject*)>(this, &FailDetectorSwitch::onItemClick));
}

void FailDetectorSwitch::onItemClick(GameObject* obj) {
    if (auto* c = clickDismiss_.get())
        c->onDismiss.remove(Handler<void(GameObject*)>(this, &FailDetectorSwitch::onItemClick));
    FailDetector* d = detector.get();
    if (!d) return;
    d->gameObject()->setActive(true);
    d->onSwitchedOn(obj);  // it subscribes from its start on, after this removal
}

}  // namespace douse
