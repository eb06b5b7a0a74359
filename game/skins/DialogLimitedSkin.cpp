/*
 * Offers the promoted skin for one rewarded video while the promotion lasts. At start the man is
 * dressed and a countdown begins, which removes only the video button when time runs out. A
 * completed video with this dialog's tag closes the dialog, saves the skin, ends the promotion and
 * opens the unlock dialog.
 */
#include "game/skins/DialogLimitedSkin.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/services/AdsManager.h"
#include "game/skins/DialogManUnlock.h"
#include "game/skins/ManStyleManager.h"
#include "game/skins/PromoteTimeLeft.h"
#include "game/ui/DialogController.h"
#include "game/ui/results/ResultSupport.h"

namespace douse {

void DialogLimitedSkin::awake() {
    Dialog::awake();
    if (AdsManager* ads = AdsManager::Instance())
        ads->onRewardVideoComplete.add(handler(this, &DialogLimitedSkin::onRewardVideoComplete));
}

void DialogLimitedSkin::onDestroy() {
    if (AdsManager* ads = AdsManager::existingInstance())
        ads->onRewardVideoComplete.remove(handler(this, &DialogLimitedSkin::onRewardVideoComplete));
}

void DialogLimitedSkin::start() {
    Dialog::start();
    Canvas* own = canvas();
    const int order = own ? own->sortingOrder : 0;
    if (ManConfig* promoted = ManStyleManager::instance().getPromoteMan()) DialogManUnlock::redeal(man.get(), order, promoted->manID);
    if (GameObject* sparkles = partical.get())
        if (auto* particles = sparkles->getComponent<ParticleSystem>()) particles->sortingOrder = order + 1;
    Routines::start(this, countDown());
}

Routine DialogLimitedSkin::countDown() {
    // Counted down from the clock once, a real second at a time, as the gallery's banner does.
    for (int left = promoteSecondsLeft();; --left) {
        if (Text* text = timeLeft.get()) text->text = promoteTimeLeftText(left);
        if (left < 0) {
            results::setActive(videoBtn, false);  // the offer is over
            co_return;
        }
        co_await realSeconds(1.0f);
    }
}

void DialogLimitedSkin::onRewardVideoComplete(const std::string& from) {
    // A closed dialog grants nothing, even if a video with its tag completes afterwards.
    if (from != kVideoTag || isClosed()) return;
    // The dialog closes even when there is no promoted skin left to give.
    Close();
    ManConfig* promoted = ManStyleManager::instance().getPromoteMan();
    if (!promoted) return;
    const std::string id = promoted->manID;
    PrefManager::unlockMan(id);
    PrefManager::setPromoteManUnlocked();
    // The skin buttons that offered the promotion go back to the plain skins button.
    MessageManager::instance().Publish(Event::MAN_PROMOTE_COIN_UNLOCK);
    DialogManUnlock::unlockManID = id;
    // The skin is already saved by now, so without a controller only the announcement is skipped.
    if (DialogController* dialogs = DialogController::instance.get())
        dialogs->ShowDialog(DialogType::manUnlock, DialogShow::OVER_CURRENT, "");
}

}  // namespace douse
