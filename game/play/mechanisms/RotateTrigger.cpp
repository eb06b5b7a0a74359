/*
 * Enables a spinner when ClickDismiss reports one particular object. start() looks the
 * ClickDismiss up once and keeps a ref, which onDestroy() uses to unsubscribe.
 */
#include "game/play/mechanisms/RotateTrigger.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/play/ClickDismiss.h"
#include "game/play/mechanisms/CRotate.h"

namespace douse {

void RotateTrigger::start() {
    clickDismiss_ = Ref<ClickDismiss>(GameObject::findObjectOfType<ClickDismiss>());
    if (auto* c = clickDismiss_.get()) c->onDismiss.add(Handler<void(GameObject*)>(this, &RotateTrigger::onItemClick));
    else Log::warning("RotateTrigger on \"" + gameObject()->path() + "\": no ClickDismiss in the scene; it never fires");
}

void RotateTrigger::onDestroy() {
    if (auto* c = clickDismiss_.get()) c->onDismiss.remove(Handler<void(GameObject*)>(this, &RotateTrigger::onItemClick));
}

void RotateTrigger::onItemClick(GameObject* obj) {
    // The null test matters: an unset trigger also gives null, and a null obj would then match it.
    if (obj && obj == trigger.get()) work();
}

void RotateTrigger::work() {
    if (auto* r = rotate.get()) r->setEnabled(true);
}

}  // namespace douse
