/*
 * Offers a coin prize at its base or tripled amount and hands the chosen figure to onResult
 * without paying anything itself. The claim button and the back key lead to the base amount, a
 * finished video with the matching tag to the tripled one. Both paths end in report, which lets
 * the first through and closes the dialog.
 */
#include "game/ui/rewards/DialogLotteryTripple.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/hints/UiEffect.h"
#include "game/services/AdsManager.h"
#include "game/ui/ButtonVideo.h"
#include "game/ui/results/ResultSupport.h"
#include "game/ui/rewards/RewardButtons.h"

namespace douse {

// The tag here and the one on the button must change together, because a completed video is
// matched against videoFrom.
void DialogLotteryTripple::setVideoType(const std::string& from) {
    videoFrom = from;
    if (ButtonVideo* video = videoBtn.get()) video->VideoFrom = from;
}

void DialogLotteryTripple::awake() {
    Dialog::awake();
    // Pushes the current tag to the button, so the default holds even if the opener never sets
    // one.
    setVideoType(videoFrom);
    if (AdsManager* ads = AdsManager::Instance())
        ads->onRewardVideoComplete.add(handler(this, &DialogLotteryTripple::onRewardVideoComplete));
}

void DialogLotteryTripple::onDestroy() {
    if (GameObject* effect = ps.get()) GameObject::destroy(effect);
    if (AdsManager* ads = AdsManager::existingInstance())
        ads->onRewardVideoComplete.remove(handler(this, &DialogLotteryTripple::onRewardVideoComplete));
}

void DialogLotteryTripple::start() {
    Dialog::start();
    results::onClick(claimBtn, this, &DialogLotteryTripple::onClaim);
    if (GameObject* at = effectAnchor.get()) {
        Canvas* own = canvas();
        ps = spawnEffectOver(effect, *at, (own ? own->effectiveSortingOrder() : 0) + 1);
    }
    SoundManager::Instance()->playSound(Sound::rewardx3);
}

void DialogLotteryTripple::Show() {
    Dialog::Show();
    // Both labels are written here and not refreshed later, so coins must be set before the dialog
    // is shown.
    if (Text* text = coinTxt.get()) text->text = std::to_string(coins);
    if (Text* text = tripleTxt.get()) text->text = std::to_string(tripledCoins());
}

void DialogLotteryTripple::OnBackPressed() { onClaim(); }

void DialogLotteryTripple::onClaim() { report(coins); }

void DialogLotteryTripple::onRewardVideoComplete(const std::string& from) {
    if (from == videoFrom) report(tripledCoins());
}

int DialogLotteryTripple::tripledCoins() const {
    // Widened to 64 bits before multiplying: 1,000,000,000 coins would give 3,000,000,000, which
    // is then held at 2,147,483,647.
    const int64_t tripled = int64_t{coins} * kMultiplier;
    return static_cast<int>(std::min<int64_t>(tripled, std::numeric_limits<int32_t>::max()));
}

void DialogLotteryTripple::report(int amount) {
    // One report: a second tap, the back key or a late video during the hide grants nothing more.
    if (reported_) return;
    // Set before Close and the handlers run, so a call back into report from either finds it
    // already done.
    reported_ = true;
    rewards::setInteractable({claimBtn.get(), rewards::objectOf(videoBtn.get())}, false);
    Close();
    onResult.invoke(amount);
}

}  // namespace douse
