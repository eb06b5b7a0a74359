/*
 * Replaces the general test with a flag set by a timed check of the balloon. Removing the trigger
 * starts the routine, whether heard through onDismiss or handed over at switch-on, and the
 * inherited polling picks the flag up.
 */
#include "game/play/FailDetector_catapult_5.h"

#include "engine/scene/GameObject.h"
#include "game/play/ClickDismiss.h"

namespace douse {

void FailDetector_catapult_5::startStep() {
    // The base step has to run first because it fills clickDismiss.
    FailDetector::startStep();
    if (auto* c = clickDismiss.get())
        c->onDismiss.add(Handler<void(GameObject*)>(this, &FailDetector_catapult_5::onTriggerDismissed));
}

void FailDetector_catapult_5::onDestroy() {
    FailDetector::onDestroy();
    if (auto* c = clickDismiss.get())
        c->onDismiss.remove(Handler<void(GameObject*)>(this, &FailDetector_catapult_5::onTriggerDismissed));
}

// A trigger tapped first switches the detector on before it listens; its watch starts here.
void FailDetector_catapult_5::onSwitchedOn(GameObject* firstRemoved) {
    FailDetector::onSwitchedOn(firstRemoved);
    onTriggerDismissed(firstRemoved);
}

void FailDetector_catapult_5::onTriggerDismissed(GameObject* obj) {
    if (obj && obj == trigger.get()) Routines::start(this, watchBalloon());
}

Routine FailDetector_catapult_5::watchBalloon() {
    co_await seconds(kWaitSeconds);
    GameObject* b = balloon.get();
    // A balloon already gone does not count as a loss. Once set, the flag stays, so the confirming
    // look agrees.
    if (b && !b->isDestroying() && b->transform().position().y < minY) failed = true;
}

}  // namespace douse
