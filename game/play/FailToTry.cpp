/*
 * Each time it is enabled, shows 3, 2 and 1 for a second each, then asks the GameController to
 * reset.
 */
#include "game/play/FailToTry.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/play/GameController.h"

namespace douse {

void FailToTry::onEnable() { Routines::start(this, countdown()); }

void FailToTry::show(int secondsLeft) {
    if (auto* t = txt.get()) t->text = LocalizationManager::Instance().getLocalizeStringFormat(kTextKey, secondsLeft);
    // The scale is set before the tween starts, so each number begins at kPopScale and eases to
    // normal size.
    transform().setLocalScale({kPopScale, kPopScale});
    Tweens::scale(transform(), {1, 1}, kPopSeconds).setEase(Ease::OutQuad).setTarget(gameObject());
}

Routine FailToTry::countdown() {
    for (int left = 3; left >= 1; --left) {
        show(left);
        co_await seconds(1.0f);
    }
    if (auto* controller = GameObject::findObjectOfType<GameController>()) controller->onReset();
}

}  // namespace douse
