/*
 * Polls for a lost position and reports it to the GameController after a second look. Removals
 * heard from ClickDismiss lower the count of tappable pieces and restart the settling time; update
 * then asks the virtual isFail, and a yes starts a delayed confirm that asks again. Variants
 * replace isFail and reuse the rest.
 */
#include "game/play/FailDetector.h"

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/time/Timer.h"
#include "game/play/ClickDismiss.h"
#include "game/play/GameController.h"
#include "game/play/Man.h"

namespace douse {

bool FailDetector::isInScreen(Vec2 worldPosition) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    Vec2 v = camera->worldToViewportPoint(worldPosition);
    return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

bool FailDetector::isMoving(const Rigidbody2D& body) {
    // Either speed alone is enough, so a body spinning in place still counts as moving.
    return body.velocity().length() >= kMinSpeed || std::fabs(body.angularVelocity()) >= kMinAngularSpeed;
}

void FailDetector::start() { startStep(); }

void FailDetector::startStep() {
    clickDismiss = Ref<ClickDismiss>(GameObject::findObjectOfType<ClickDismiss>());
    if (auto* c = clickDismiss.get()) c->onDismiss.add(Handler<void(GameObject*)>(this, &FailDetector::onItemClick));
    man = Ref<Man>(GameObject::findObjectOfType<Man>());
}

void FailDetector::onDestroy() {
    if (auto* c = clickDismiss.get()) c->onDismiss.remove(Handler<void(GameObject*)>(this, &FailDetector::onItemClick));
}

void FailDetector::onItemClick(GameObject*) {
    --clickableCount;
    lastRemoval_ = Time::time();
}

void FailDetector::update() {
    // The flag keeps a single confirmation pending at a time. With settleSeconds at 3 and a
    // removal at 10 s, the test first runs at 13 s and the report comes 0.2 s later at the
    // earliest.
    if (isConfirming || Time::time() - lastRemoval_ < settleSeconds || !isFail()) return;
    isConfirming = true;
    Timer::delay(kConfirmSeconds, [this] { confirm(); }, this);
}

void FailDetector::confirm() {
    // A win, fail or skip during the wait switched the detector off: nothing to report.
    if (!isActiveAndEnabled()) {
        isConfirming = false;
        return;
    }
    // The position recovered during the wait, so clearing the flag lets update test again.
    if (!isFail()) {
        isConfirming = false;
        return;
    }
    if (auto* controller = GameObject::findObjectOfType<GameController>()) controller->onFailDetected();
    // Destroying the object after the report ends the polling, so a loss is reported once.
    GameObject::destroy(gameObject());
}

bool FailDetector::isFail() {
    if (clickableCount > 0) return false;
    // Bodies that are gone or off screen cannot hold up the verdict, however fast they move.
    for (auto& ref : rigid) {
        Rigidbody2D* body = ref.get();
        if (body && isInScreen(body->position()) && isMoving(*body)) return false;
    }
    Man* m = man.get();
    if (!m) return false;
    // A man off screen is lost even while still moving; otherwise he has to be at rest. With no
    // man the answer is no.
    if (checkManInScreen && !m->isInScreen()) return true;
    return !m->isMoving();
}

Vec2 FailDetector::headPosition() const {
    Man* m = man.get();
    // Falls back to (0,0) without a man or head, which a caller cannot tell from a real position.
    return m && m->head ? m->head->transform().position() : Vec2{};
}

Vec2 FailDetector::linkPosition() const {
    Man* m = man.get();
    return m && m->link ? m->link->transform().position() : Vec2{};
}

bool FailDetector::manRests() const {
    Man* m = man.get();
    return m && !m->isMoving();
}

}  // namespace douse
