/*
 * Turns each new touch off the UI into either the removal of a clickable object or a useless tap.
 * The colliders under the point are tried in turn until one accepts the tap; an accepted tap plays
 * the effects, hides the object and starts the man's countdown. Other colliders raise the useless
 * count, unless a dialog is showing.
 */
#include "game/play/ClickDismiss.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/time/Timer.h"
#include "engine/ui/EventSystem.h"
#include "game/core/SoundManager.h"
#include "game/hints/HintHelpter.h"
#include "game/play/Man.h"
#include "game/play/PiecePop.h"
#include "game/play/TimeDismissAppear.h"
#include "game/play/UselessClickHint.h"
#include "game/play/props/Balloon.h"
#include "game/ui/DialogController.h"

namespace douse {

void ClickDismiss::start() { hintHelper = Ref<HintHelpter>(GameObject::findObjectOfType<HintHelpter>()); }

void ClickDismiss::update() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::getTouch(i);
        if (touch.phase != TouchPhase::Began) continue;
        if (EventSystem::isPointerOverGameObject()) continue;
        touchAt(touch.position);
    }
}

void ClickDismiss::touchAt(Vec2 screenPoint) {
    Camera* camera = Camera::main();
    if (!camera) return;
    std::vector<Ref<Collider2D>> hits;
    // Held as refs because handling one hit runs other code, and a collider gone by its turn is
    // then skipped.
    for (Collider2D* c : Physics2D::overlapPointAll(camera->screenToWorldPoint(screenPoint))) hits.emplace_back(c);
    for (auto& hit : hits) {
        Collider2D* collider = hit.get();
        if (!collider) continue;
        GameObject& obj = *collider->gameObject();
        if (obj.compareTag("clickable")) {
            if (tapClickable(obj)) return;
            continue;
        }
        auto* dialogs = DialogController::instance.get();
        if (dialogs && dialogs->IsDialogShowing()) continue;
        countUselessTap();
    }
}

// True when the tap was accepted (and this touch is done).
bool ClickDismiss::tapClickable(GameObject& obj) {
    HintHelpter* hint = hintHelper.get();
    // While a hint is running, only an object its check accepts can be removed; a refused one lets
    // the loop try the next collider.
    if (hint && hint->isInHint && !hint->check(&obj)) return false;
    if (!particles.empty()) Templates::instantiate(particles, obj.transform().position(), 0.0f);
    spawnPiecePop(obj);
    // An object with TimeDismissAppear handles its own click: it is not switched off here and
    // onDismiss is not told.
    if (auto* comeBack = obj.getComponent<TimeDismissAppear>()) {
        comeBack->onClick();
    } else {
        obj.setActive(false);
        SoundManager::Instance()->playSound(obj.getComponent<Balloon>() ? Sound::ballon : Sound::redClick);
        onDismiss.invoke(&obj);
    }
    if (auto* man = GameObject::findObjectOfType<Man>()) man->startCountdown();
    return true;
}

void ClickDismiss::countUselessTap() {
    ++uselessClickCount;
    // Each tap takes itself off the count after the window, which makes it a sliding one. Taps at
    // 0, 0.8 and 1.5 s reach 3 and show the banner; at 0, 1 and 2.1 s the first has expired and
    // the count stays at 2.
    Timer::delay(kUselessWindow, [this] { --uselessClickCount; }, this);
    if (uselessClickCount > kUselessTapsForHint)
        if (auto* banner = uselessClickHint.get()) banner->showHint();
}

}  // namespace douse
