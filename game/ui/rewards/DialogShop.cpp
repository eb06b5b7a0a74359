/*
 * Listens for completed reward videos from awake to onDestroy and pays a fixed amount through
 * Coins::updateCoin for the shop's own.
 */
#include "game/ui/rewards/DialogShop.h"

#include "game/services/AdsManager.h"
#include "game/ui/rewards/Coins.h"

namespace douse {

void DialogShop::awake() {
    Dialog::awake();
    if (AdsManager* ads = AdsManager::Instance()) ads->onRewardVideoComplete.add(handler(this, &DialogShop::onRewardVideoComplete));
}

void DialogShop::onDestroy() {
    if (AdsManager* ads = AdsManager::existingInstance())
        ads->onRewardVideoComplete.remove(handler(this, &DialogShop::onRewardVideoComplete));
}

void DialogShop::onRewardVideoComplete(const std::string& from) {
    // Other offers share this event, so the tag decides; each completed shop video pays again.
    if (from == kVideoTag) Coins::updateCoin(kVideoCoins, "shopVideo");
}

}  // namespace douse
