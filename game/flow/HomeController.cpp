/*
 * Connects the home scene's buttons, reward-video event and promotion message to the actions they
 * trigger. The shared event sources are joined in awake and left in onDestroy, while the buttons
 * and the delayed daily-reward check are set up in start. Two separate signals end in
 * hidePromoteMan, so the offer disappears whichever way the skin was gained.
 */
#include "game/flow/HomeController.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Timer.h"
#include "engine/ui/Button.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneAnimCoverManager.h"
#include "game/services/AdsManager.h"
#include "game/skins/ManStyleManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogDailyReward.h"

namespace douse {

void HomeController::awake() {
    BaseController::awake();
    if (AdsManager* ads = AdsManager::Instance())
        ads->onRewardVideoComplete.add(Handler<void(std::string)>(this, &HomeController::onRewardVideoComplete));
    MessageManager::instance().Subscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this, &HomeController::hidePromoteMan);
}

// Mirrors awake. The handlers are built again from the same object and method, so the pairs here
// must stay identical to those in awake; otherwise the event sources would keep calling a
// destroyed controller.
void HomeController::onDestroy() {
    if (AdsManager* ads = AdsManager::existingInstance())
        ads->onRewardVideoComplete.remove(Handler<void(std::string)>(this, &HomeController::onRewardVideoComplete));
    MessageManager::instance().Unsubscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this, &HomeController::hidePromoteMan);
}

void HomeController::start() {
    if (playButton) playButton->onClick.addListener([this] { onPlay(); });
    if (levelButton) levelButton->onClick.addListener([this] { onLevel(); });
    if (coinButton) coinButton->onClick.addListener([this] { onCoinClick(); });
    // Real time: the offer comes even when a dialog has paused the game.
    Timer::delay(
        kDailyRewardDelaySeconds,
        [] {
            // Checked when the delay ends, not when it is set, so the answer is current at the
            // moment the dialog would open.
            if (!DialogDailyReward::isShouldShow()) return;
            if (DialogController* dialogs = DialogController::instance.get())
                dialogs->ShowDialog(DialogType::dailyReward, DialogShow::OVER_CURRENT, "");
        },
        this, TimeMode::Real);
    // Both conditions are needed: with a show count of 0 the button stays hidden even while a
    // promotion exists.
    if (promoteMan)
        promoteMan->setActive(PrefManager::getManPromoteShowCount() >= 1 && ManStyleManager::isHaveManPromote());
}

void HomeController::onPlay() { LevelManager::continueGamePlay(); }

void HomeController::onLevel() {
    if (SceneAnimCoverManager* loader = SceneAnimCoverManager::Instance.get()) loader->loadScene("Section");
}

void HomeController::onCoinClick() {
    if (DialogController* dialogs = DialogController::instance.get())
        dialogs->ShowDialog(DialogType::shop, DialogShow::OVER_CURRENT, "click");
}

// Other values of from leave the button alone, since videos watched for other rewards do not grant
// the skin.
void HomeController::onRewardVideoComplete(const std::string& from) {
    // The offer's own video, or the gallery's banner video, gave the promoted skin.
    if (from == "Promote_dialog" || from == "Promote_manUI") hidePromoteMan();
}

void HomeController::hidePromoteMan() {
    if (promoteMan) promoteMan->setActive(false);
}

}  // namespace douse
