/*
 * Switches two optional objects, effect and particle, on when ClickDismiss reports the trigger
 * object, and off again through stop(). start() subscribes, and onDestroy() unsubscribes through
 * the ref kept in between. Nothing latches, so work() can follow stop() and switch both on again.
 */
#include "game/play/props/HairDryer.h"

#include "engine/scene/GameObject.h"
#include "game/play/ClickDismiss.h"

namespace douse {

void HairDryer::start() {
    clickDismiss_ = Ref<ClickDismiss>(GameObject::findObjectOfType<ClickDismiss>());
    if (auto* c = clickDismiss_.get()) c->onDismiss.add(Handler<void(GameObject*)>(this, &HairDryer::onItemClick));
}

void HairDryer::onDestroy() {
    if (auto* c = clickDismiss_.get()) c->onDismiss.remove(Handler<void(GameObject*)>(this, &HairDryer::onItemClick));
}

void HairDryer::onItemClick(GameObject* obj) {
    if (obj && obj == trigger.get()) work();
}

void HairDryer::work() {
    if (auto* e = effect.get()) e->setActive(true);
    if (auto* p = particle.get()) p->setActive(true);
}

void HairDryer::stop() {
    if (auto* e = effect.get()) e->setActive(false);
    if (auto* p = particle.get()) p->setActive(false);
}

}  // namespace douse
