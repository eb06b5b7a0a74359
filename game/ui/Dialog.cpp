#include "game/ui/Dialog.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/time/Timer.h"
#include "engine/ui/Canvas.h"
#include "game/core/SoundManager.h"
#include "game/ui/DialogController.h"

namespace douse {

void Dialog::awake() {
    if (!anim) anim = Ref<Animator>(gameObject()->getComponent<Animator>());
    resolveHidingAnimation();
}

void Dialog::resolveHidingAnimation() {
    if (hidingAnimationName.empty() || hidingAnimation) return;
    const AnimatorController* controller = anim ? anim->controller() : nullptr;
    if (controller)
        for (const AnimatorLayer& layer : controller->layers)
            for (const AnimatorState& state : layer.states)
                if (state.clip && state.clip->name == hidingAnimationName) {
                    hidingAnimation = state.clip;
                    return;
                }
    Log::warning("Dialog on " + gameObject()->path() + ": no clip \"" + hidingAnimationName +
                 "\" in its animator; it closes without a hide animation");
}

void Dialog::start() { onDialogCompleteClosed.add(handler(this, &Dialog::OnDialogCompleteClosed)); }

void Dialog::update() {
    if (!closeOnBack || !Input::backKeyDown()) return;
    DialogController* controller = DialogController::instance.get();
    if (!controller || !controller->isTopDialog(dialogType)) return;
    // Only the current dialog answers, and one back press closes one dialog: another dialog of
    // the same type may lie beneath, and the one brought back may update later this frame.
    if (controller->current.get() != this || !controller->claimBackKey()) return;
    OnBackPressed();
}

bool Dialog::playsPopupSound() const {
    return dialogType != DialogType::Loading && dialogType != DialogType::win && dialogType != DialogType::lose &&
           dialogType != DialogType::lotteryTripple;
}

void Dialog::Show() {
    if (!showCalled && playsPopupSound()) SoundManager::Instance()->playSound(Sound::popup);
    gameObject()->setActive(true);
    if (anim && IsIdle() && !showedAnim) {
        showedAnim = true;
        anim->setTrigger("show");
        // Take the transition now, so the first frame drawn already shows the start of the pop.
        anim->step(0.0f);
        onDialogOpened.invoke(this);
    }
    if (!showCalled) {
        showCalled = true;
        TimeScalePre = Time::timeScale();
        Time::setTimeScale(0.0f);
    }
}

void Dialog::OnBackPressed() { Close(); }

void Dialog::Close() {
    // A second Close would put back a time scale that a dialog opened since has changed.
    if (closed_) return;
    closed_ = true;
    // A dialog that was never shown never paused the game.
    if (showCalled) Time::setTimeScale(TimeScalePre);
    if (anim && IsIdle() && hidingAnimation) {
        anim->setTrigger("hide");
        Timer::delay(hidingAnimation->length, [this] { DoClose(); }, this, TimeMode::Real);
    } else {
        DoClose();
    }
    if (!onDialogClosed.empty()) onDialogClosed.invoke(this);
}

void Dialog::DoClose() {
    if (doCloseCalled_) return;
    doCloseCalled_ = true;
    GameObject::destroy(gameObject());
    if (!onDialogCompleteClosed.empty()) onDialogCompleteClosed.invoke();
}

void Dialog::OnDialogCompleteClosed() { onDialogCompleteClosed.remove(handler(this, &Dialog::OnDialogCompleteClosed)); }

void Dialog::Hide() { gameObject()->setActive(false); }

bool Dialog::IsIdle() {
    info = anim ? anim->currentStateName(0) : std::string{};
    return info == "Idle";
}

Canvas* Dialog::canvas() const {
    if (Canvas* own = gameObject()->getComponent<Canvas>()) return own;
    return gameObject()->getComponentInChildren<Canvas>(true);
}

}  // namespace douse
