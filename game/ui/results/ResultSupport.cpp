/*
 * Holds the steps the result dialogs have in common: real-time scaling, lottery button modes,
 * texts, clicks and closing before a scene change. The helpers accept missing elements and then do
 * nothing, except that the animation waits still run. The routines return only after their waits,
 * so a dialog can await them one after another.
 */
#include "game/ui/results/ResultSupport.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneAnimCoverManager.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/ButtonVideo.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogController.h"

namespace douse::results {
namespace {

// Without real time the tween would stand still at time scale 0 while the routine's wait went on.
void startScale(GameObject& element, float scale, float seconds) {
    Tweens::scale(element.transform(), {scale, scale}, seconds).setRealTime();
}

}  // namespace

Routine popIn(std::vector<Ref<GameObject>> elements) {
    for (const Ref<GameObject>& element : elements)
        if (GameObject* e = element.get()) {
            e->setActive(true);
            e->transform().setLocalScale({0, 0});
            startScale(*e, 1.2f, 0.12f);
        }
    co_await realSeconds(0.12f);
    // The references are looked up again after the wait, because an element may have been
    // destroyed meanwhile. The whole pop takes 0.203 s, however many elements there are.
    for (const Ref<GameObject>& element : elements)
        if (GameObject* e = element.get()) startScale(*e, 1.0f, 0.083f);
    co_await realSeconds(0.083f);
}

Routine scaleTo(Ref<GameObject> element, float scale, float seconds) {
    if (GameObject* e = element.get()) startScale(*e, scale, seconds);
    co_await realSeconds(seconds);
}

bool lotteryNeedsVideo() { return PrefManager::isLotteryUsed() && RemoteConfig::Instance().freePrize_status == 0; }

// Marker and behaviour get the same flag, so the button shows the ad sign exactly when a click
// should play a video.
void setLotteryVideo(GameObject* adIcon, ButtonVideo* video, bool needsVideo) {
    if (adIcon) adIcon->setActive(needsVideo);
    if (video) video->setEnabled(needsVideo);
}

void openLottery() {
    if (DialogController* dialogs = DialogController::instance.get())
        dialogs->ShowDialog(DialogType::lottery, DialogShow::OVER_CURRENT, "");
}

std::string levelTitle() {
    return LocalizationManager::Instance().getLocalizeStringFormat("LEVEL_dialog_title", LevelManager::getLevelName());
}

// With 12 stars earned of 90 the text is "12/90".
std::string starTotalText() {
    return std::to_string(LevelManager::totalStarGeted) + "/" + std::to_string(LevelManager::totalStars);
}

void loadScene(const std::string& name) {
    if (SceneAnimCoverManager* loader = SceneAnimCoverManager::Instance.get()) loader->loadScene(name);
}

void setActive(const Ref<GameObject>& element, bool active) {
    if (GameObject* e = element.get()) e->setActive(active);
}

void addClick(const Ref<GameObject>& element, std::function<void()> action) {
    GameObject* e = element.get();
    // An element that is missing or has no button drops the action without a message.
    if (Button* button = e ? e->getComponent<Button>() : nullptr) button->onClick.addListener(std::move(action));
}

void CloseBeforeSceneLoad::bind(Dialog* dialog) {
    dialog_ = dialog;
    // Keeps the loader joined now, so unbind leaves that one even if Instance has changed since.
    loader_ = SceneAnimCoverManager::Instance;
    if (SceneAnimCoverManager* loader = loader_.get()) loader->actionBeforeLoadScene.add(handler(dialog_, &Dialog::Close));
}

void CloseBeforeSceneLoad::unbind() {
    if (SceneAnimCoverManager* loader = loader_.get()) loader->actionBeforeLoadScene.remove(handler(dialog_, &Dialog::Close));
    // Cleared so that a second unbind finds no loader and does nothing.
    loader_ = nullptr;
}

}  // namespace douse::results
