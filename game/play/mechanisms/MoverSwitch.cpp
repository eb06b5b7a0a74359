/*
 * Turns one press or one tap into an action on a list of movers. start() subscribes to a Switch,
 * to the scene's ClickDismiss, or to both; either handler leads to work(), which latches on the
 * first call and passes each live mover to act(). onDestroy() takes the same handlers back through
 * the refs that start() kept.
 */
#include "game/play/mechanisms/MoverSwitch.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/play/ClickDismiss.h"
#include "game/play/mechanisms/CRotate.h"
#include "game/play/mechanisms/Move.h"
#include "game/play/mechanisms/RotateSegment.h"
#include "game/play/mechanisms/Switch.h"

namespace douse {

void MoverSwitch::start() {
    // The object's own Switch is a fallback for when neither source is wired: with a trigger set,
    // a Switch on this object is not picked up.
    if (!switchObj && !trigger) switchObj = Ref<Switch>(gameObject()->getComponent<Switch>());
    if (auto* s = switchObj.get()) s->onSwitch.add(Handler<void(GameObject*)>(this, &MoverSwitch::onSwitch));
    if (trigger) {
        clickDismiss_ = Ref<ClickDismiss>(GameObject::findObjectOfType<ClickDismiss>());
        if (auto* c = clickDismiss_.get()) c->onDismiss.add(Handler<void(GameObject*)>(this, &MoverSwitch::onItemClick));
    }
    if (!switchObj && !clickDismiss_)
        Log::warning("MoverSwitch on \"" + gameObject()->path() + "\": no switch and no tappable trigger; it never fires");
}

void MoverSwitch::onDestroy() {
    if (auto* s = switchObj.get()) s->onSwitch.remove(Handler<void(GameObject*)>(this, &MoverSwitch::onSwitch));
    if (auto* c = clickDismiss_.get()) c->onDismiss.remove(Handler<void(GameObject*)>(this, &MoverSwitch::onItemClick));
}

void MoverSwitch::onSwitch(GameObject*) { work(); }

void MoverSwitch::onItemClick(GameObject* obj) {
    if (obj && obj == trigger.get()) work();
}

void MoverSwitch::work() {
    if (fired_) return;  // a switch and its lever may both be wired to it
    // The latch is set even if the list is empty or its refs are dead, so a later press does
    // nothing.
    fired_ = true;
    for (auto& mover : movers)
        if (GameObject* m = mover.get()) act(*m);
}

void MoverSwitch::act(GameObject& mover) {
    if (auto* move = mover.getComponent<Move>()) {
        switch (action) {
            case MoverAction::Start: move->resume(); break;
            case MoverAction::Stop: move->stop(); break;
            case MoverAction::Reverse: move->reverse(); break;
        }
        return;
    }
    if (auto* spin = mover.getComponent<CRotate>()) {
        switch (action) {
            case MoverAction::Start: spin->setEnabled(true); break;
            case MoverAction::Stop: spin->setEnabled(false); break;
            // Only the sign changes: a speed of 90 becomes -90, and a spinner that is disabled
            // stays disabled.
            case MoverAction::Reverse: spin->speed = -spin->speed; break;
        }
        return;
    }
    // Stop and Reverse on a RotateSegment go on to the warning below, just as for an object with
    // no mover at all.
    if (auto* turn = mover.getComponent<RotateSegment>(); turn && action == MoverAction::Start) {
        turn->setEnabled(true);
        return;
    }
    Log::warning("MoverSwitch on \"" + gameObject()->path() + "\": \"" + mover.path() +
                 "\" has no mover this switch can work");
}

}  // namespace douse
