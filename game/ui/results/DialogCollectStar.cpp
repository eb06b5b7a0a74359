/*
 * Shows the earned stars and leads to the win dialog by the skip button, the back key or a
 * finished video. All three end in onSkip, which closes this dialog and opens the next one after
 * kWinDelay. The star count travels in GameController::starCount, which the win dialog reads for
 * itself.
 */
#include "game/ui/results/DialogCollectStar.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Timer.h"
#include "game/core/PrefManager.h"
#include "game/play/GameController.h"
#include "game/services/AdsManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/results/ResultSupport.h"

namespace douse {

void DialogCollectStar::awake() {
    Dialog::awake();
    if (AdsManager* ads = AdsManager::Instance())
        ads->onRewardVideoComplete.add(handler(this, &DialogCollectStar::onRewardVideoComplete));
}

void DialogCollectStar::onDestroy() {
    if (AdsManager* ads = AdsManager::existingInstance())
        ads->onRewardVideoComplete.remove(handler(this, &DialogCollectStar::onRewardVideoComplete));
}

void DialogCollectStar::start() {
    Dialog::start();
    results::onClick(skipBtn, this, &DialogCollectStar::onSkip);
    // With starCount 2, elements 0 and 1 are on and element 2 is off.
    for (size_t i = 0; i < stars.size(); ++i) results::setActive(stars[i], static_cast<int>(i) < GameController::starCount);
}

void DialogCollectStar::onSkip() {
    if (isClosed()) return;  // one win dialog, however many ways it was asked for
    Close();
    // Not owned by the dialog: it is gone by the time the win dialog comes.
    Timer::delay(kWinDelay, [] {
        if (DialogController* dialogs = DialogController::instance.get())
            dialogs->ShowDialog(DialogType::win, DialogShow::REPLACE_CURRENT, "");
    }, nullptr, TimeMode::Real);
}

void DialogCollectStar::OnBackPressed() { onSkip(); }

void DialogCollectStar::onRewardVideoComplete(const std::string& from) {
    // The event also carries videos started for other sources, which must not change the stars
    // here.
    if (from != "CollectStar") return;
    PrefManager::setCollectStarShowCount(0);
    GameController::starCount = 3;
    onSkip();
}

}  // namespace douse
