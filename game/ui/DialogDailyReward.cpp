/*
 * Runs a ladder of gifts whose position lives in PrefManager as a claim count, which doubles as
 * the index of the step to claim next. start() wires both claim buttons, and init() puts the skin
 * ids into the ladder before the step items copy its values. A button or a finished video ends in
 * onClaim(), which pays at most once per dialog, stores the new count and day, then closes or
 * gives way to the skin or lottery dialog. The static isShowing is shared with DialogLottery, so
 * that the last of the two to close brings the banner back.
 */
#include "game/ui/DialogDailyReward.h"

#include <charconv>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/time/Timer.h"
#include "game/core/PrefManager.h"
#include "game/core/Util.h"
#include "game/hints/Hint.h"
#include "game/services/AdsManager.h"
#include "game/skins/DialogManUnlock.h"
#include "game/skins/ManStyleManager.h"
#include "game/ui/ButtonVideo.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogLottery.h"
#include "game/ui/results/ResultSupport.h"
#include "game/ui/rewards/Coins.h"
#include "game/ui/rewards/DailyRewardItem.h"
#include "game/ui/rewards/RewardButtons.h"

namespace douse {

bool DialogDailyReward::isShowing = false;

std::vector<int> DialogDailyReward::ladderTypes() {
    return {COIN_ADD, COIN_ADD, HINT_ADD, LOTTERY,  MAN,      HINT_ADD, COIN_ADD, COIN_ADD,
            MAN,      LOTTERY,  MAN,      COIN_ADD, LOTTERY,  COIN_ADD, COIN_ADD, COIN_ADD};
}

std::vector<std::string> DialogDailyReward::ladderValues() {
    const std::string man = kSkinPlaceholder;
    return {"200", "800", "2", "", man, "3", "2000", "3000", man, "", man, "5000", "", "8000", "12000", "20000"};
}

bool DialogDailyReward::isShouldShow() {
    if (PrefManager::getDailyRewardClaimCount() > kStepCount - 1) return false;
    const int last = PrefManager::getLastDailyRewardClaim();
    if (Util::GetCurrentTimeInDays() - last < 1) return false;
    // A stored day of 0 means no claim was ever made, so the first gift doesn't depend on a video;
    // later ones go on to the ads test.
    if (last == 0) return true;
    AdsManager* ads = AdsManager::Instance();
    return ads && (ads->isRewardVideoReady() || ads->rewardVideoLoadFailReason != AdsManager::UNLOAD);
}

DialogDailyReward::DialogDailyReward() : types(ladderTypes()), values(ladderValues()) {}

void DialogDailyReward::awake() {
    Dialog::awake();
    if (AdsManager* ads = AdsManager::Instance())
        ads->onRewardVideoComplete.add(handler(this, &DialogDailyReward::onRewardVideoComplete));
}

void DialogDailyReward::onDestroy() {
    if (AdsManager* ads = AdsManager::existingInstance())
        ads->onRewardVideoComplete.remove(handler(this, &DialogDailyReward::onRewardVideoComplete));
    // A scene change destroys the dialog without DoClose: the flag must not outlive it.
    if (raisedShowing_) isShowing = false;
}

void DialogDailyReward::start() {
    Dialog::start();
    results::onClick(claim1, this, &DialogDailyReward::onClaim);
    results::onClick(claim2, this, &DialogDailyReward::onClaim);
    init();
    if (AdsManager* ads = AdsManager::Instance()) ads->setBannerVisibility(false);
    isShowing = true;
    raisedShowing_ = true;
}

void DialogDailyReward::init() {
    // Must come before makeItems(), which copies values into the items; later changes to the
    // ladder would not reach them.
    fillSkinSteps();
    showClaimButtons(PrefManager::getDailyRewardClaimCount());
    makeItems();
}

void DialogDailyReward::fillSkinSteps() {
    const std::vector<ManConfig> daily = ManStyleManager::instance().getMansByType(ManConfig::TYPE_DAILY);
    // k counts skin steps and j counts ladder steps: the skins at indexes 4, 8 and 10 take daily
    // skins 0, 1 and 2. The log adds 1 to j, so index 8 is reported as step 9.
    size_t k = 0;
    for (size_t j = 0; j < types.size(); ++j) {
        if (types[j] != MAN) continue;
        if (k < daily.size())
            values[j] = daily[k].manID;
        else
            Log::error("DialogDailyReward: the catalogue has no daily skin for step " + std::to_string(j + 1));
        ++k;
    }
}

void DialogDailyReward::showClaimButtons(int step) {
    // Once all steps are claimed the count is 16, which is past the last index, so both button
    // groups are hidden.
    const bool open = step >= 0 && step < static_cast<int>(types.size());
    // Skin and lottery steps cannot be tripled.
    const bool single = open && (types[step] == MAN || types[step] == LOTTERY);
    results::setActive(btn1, open && !single);
    results::setActive(btn2, open && single);
}

void DialogDailyReward::makeItems() {
    GameObject* parent = group.get();
    if (!parent) return;
    for (size_t j = 0; j < types.size(); ++j) {
        const int kind = types[j];
        // The conditional yields a temporary string, which the const reference keeps alive to the
        // end of the iteration. A kind outside the template array gives an empty path and is
        // logged below like a template without an item.
        const std::string& path = kind >= 0 && kind < static_cast<int>(items.size()) ? items[kind] : std::string();
        GameObject* made = path.empty() ? nullptr : Templates::instantiate(path, {0, 0}, 0.0f, &parent->transform());
        auto* item = made ? made->getComponentInChildren<DailyRewardItem>(true) : nullptr;
        if (!item) {
            Log::error("DialogDailyReward: no item template for step " + std::to_string(j + 1) + " (kind " + std::to_string(kind) + ")");
            continue;
        }
        // A step without a template is skipped, so a position in stepItems_ can differ from the
        // ladder step; index holds the real one.
        item->index = static_cast<int>(j);
        item->value = values[j];
        stepItems_.emplace_back(item);
    }
}

void DialogDailyReward::onClaim() {
    // Covers a second tap as well as a video that completes after the plain claim: whichever
    // arrives first is paid, the other does nothing.
    if (claimed_) return;
    const int n = PrefManager::getDailyRewardClaimCount();
    if (n < 0 || n >= static_cast<int>(types.size())) return;
    claimed_ = true;
    rewards::setInteractable({claim1.get(), claim2.get(), rewards::objectOf(video.get())}, false);
    DialogController* dialogs = DialogController::instance.get();
    switch (types[n]) {
        case MAN:
            // The skin is the player's at once, even if the skin dialog is dismissed.
            PrefManager::unlockMan(values[n]);
            recordClaim(n);
            // The id is handed over through a static, so it is set before the skin dialog is
            // shown.
            DialogManUnlock::unlockManID = values[n];
            if (dialogs) dialogs->ShowDialog(DialogType::manUnlock, DialogShow::REPLACE_CURRENT, "s");
            break;
        case LOTTERY:
            recordClaim(n);
            if (dialogs) dialogs->ShowDialog(DialogType::lottery, DialogShow::REPLACE_CURRENT, "dialyReward");
            break;
        default: {
            int value = 0;
            // Text that doesn't start with a number leaves value at 0. Step 0 holds "200", which
            // pays 200 coins plainly or 600 after the video; step 2 pays 2 hints or 6.
            std::from_chars(values[n].data(), values[n].data() + values[n].size(), value);
            const int amount = value * (doubled ? kMultiplier : 1);
            // Recorded before the gift is added, so a save made while paying can't hold the coins
            // without the claim.
            recordClaim(n);
            if (types[n] == COIN_ADD)
                Coins::updateCoin(amount, "dailyReward");
            else
                Hint::updateHint(amount, "dailyReward");
            Timer::delay(kCloseDelaySeconds, [this] { Close(); }, this, TimeMode::Real);
            break;
        }
    }
    PrefManager::saveNow();  // the step, its day and its gift in one write
    // Also reached after ShowDialog has replaced this dialog, so it relies on the object still
    // existing at that point.
    for (const Ref<DailyRewardItem>& item : stepItems_)
        if (DailyRewardItem* step = item.get()) step->showState(n + 1, -1);
}

void DialogDailyReward::recordClaim(int step) {
    PrefManager::setDailyRewardClaimCount(step + 1);
    PrefManager::setLastDailyRewardClaim(Util::GetCurrentTimeInDays());
}

void DialogDailyReward::onRewardVideoComplete(const std::string& from) {
    if (from != kVideoTag) return;
    // Set before onClaim(), which reads it to work out the amount. The completion event is shared
    // with other videos, such as the lottery's spins, hence the tag test above.
    doubled = true;
    onClaim();
}

void DialogDailyReward::DoClose() {
    Dialog::DoClose();
    leaveShowing();
}

void DialogDailyReward::leaveShowing() {
    // Lowered before the lottery's flag is tested. If the lottery is showing, the banner stays
    // hidden and DialogLottery::leaveShowing() restores it later.
    isShowing = false;
    raisedShowing_ = false;
    if (DialogLottery::isShowing) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->setBannerVisibility(true);
}

}  // namespace douse
