#include "game/ui/DialogDailyReward.h"

#include "game/core/PrefManager.h"
#include "game/core/Util.h"
#include "game/services/AdsManager.h"

namespace douse {

bool DialogDailyReward::isShowing = false;

bool DialogDailyReward::isShouldShow() {
    if (PrefManager::getDailyRewardClaimCount() > kStepCount - 1) return false;
    const int last = PrefManager::getLastDailyRewardClaim();
    if (Util::GetCurrentTimeInDays() - last < 1) return false;
    if (last == 0) return true;
    AdsManager* ads = AdsManager::Instance();
    return ads && (ads->isRewardVideoReady() || ads->rewardVideoLoadFailReason != AdsManager::UNLOAD);
}

}  // namespace douse
