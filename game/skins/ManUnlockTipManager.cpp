/*
 * Unlocks skins as levels are passed and reward videos completed, and later tells the player about
 * them in dialogs. Both events end in unlockNext, which stores the unlock at once and pushes one
 * entry onto each of three parallel queues. showManUnlockTip takes the front entry of all three,
 * so they must be pushed and erased together to stay aligned. The handlers added in awake are
 * removed again in onDestroy.
 */
#include "game/skins/ManUnlockTipManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timer.h"
#include "game/core/CappedMath.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/services/AdsManager.h"
#include "game/skins/DialogManUnlock.h"
#include "game/skins/ManStyleManager.h"
#include "game/ui/DialogController.h"

namespace douse {
namespace {

bool canShowUnlockDialog(const DialogController& dialogs) {
    // The dialog type doubles as an index into baseDialogs, so the size is tested before the entry
    // is read.
    const size_t index = static_cast<size_t>(DialogType::manUnlock);
    return index < dialogs.baseDialogs.size() && !dialogs.baseDialogs[index].empty();
}

}  // namespace

Ref<ManUnlockTipManager> ManUnlockTipManager::instance;

void ManUnlockTipManager::awake() {
    instance = Ref<ManUnlockTipManager>(this);
    if (AdsManager* ads = AdsManager::Instance())
        ads->onRewardVideoComplete.add(handler(this, &ManUnlockTipManager::onRewardVideoComplete));
    MessageManager::instance().Subscribe(Event::NEW_LEVEL_PASSED, this, &ManUnlockTipManager::onNewLevelPassed);
    levelMans = ManStyleManager::instance().getMansByType(ManConfig::TYPE_LEVEL);
    videoMans = ManStyleManager::instance().getMansByType(ManConfig::TYPE_VIDEO);
}

void ManUnlockTipManager::onDestroy() {
    if (instance.get() == this) instance.reset();
    if (AdsManager* ads = AdsManager::existingInstance())
        ads->onRewardVideoComplete.remove(handler(this, &ManUnlockTipManager::onRewardVideoComplete));
    MessageManager::instance().Unsubscribe(Event::NEW_LEVEL_PASSED, this, &ManUnlockTipManager::onNewLevelPassed);
}

bool ManUnlockTipManager::unlockNext(const std::vector<ManConfig>& mans, int count, int32_t from) {
    for (size_t k = 0; k < mans.size(); ++k) {
        if (ManStyleManager::isOwned(mans[k].manID)) continue;
        // Ends the search and does not try later skins, so one event unlocks at most one skin, in
        // catalogue order. With 5 levels passed, "4" (value 5) unlocks; at 6 it is owned, and "3"
        // stops here because 6 < 35.
        if (count < mans[k].unlockValue) return false;
        PrefManager::unlockMan(mans[k].manID);
        unlockedManShow.push_back(mans[k].manID);
        unlockedManType.push_back(from);
        // The last skin of the list has no successor, and nullopt records that while keeping this
        // queue as long as the others.
        unlockedManNext.push_back(k + 1 < mans.size() ? std::optional<ManConfig>(mans[k + 1]) : std::nullopt);
        return true;
    }
    return false;  // every one is owned
}

void ManUnlockTipManager::onNewLevelPassed() {
    unlockNext(levelMans, PrefManager::getLevelPassed(), DialogManUnlock::FROM_LEVEL);
}

void ManUnlockTipManager::onRewardVideoComplete(const std::string& from) {
    const int count = addCapped(PrefManager::getVideoWatchedCount(), 1);
    // The new count is saved whether or not it unlocks a skin.
    PrefManager::setVideoWatchedCount(count);
    // The operand order matters: unlockNext has to run for every tag, so the tag is tested after
    // it. A hint video that unlocks nothing leaves the flag alone.
    if (unlockNext(videoMans, count, DialogManUnlock::FROM_VIDEO) && from == kHintVideoTag) videoFromHint = true;
}

bool ManUnlockTipManager::showManUnlockTip() {
    if (videoFromHint) {
        // Only this one request is used up; the queued tips stay for the next call.
        videoFromHint = false;
        return false;
    }
    if (unlockedManShow.empty()) return false;
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs || !canShowUnlockDialog(*dialogs)) return false;
    // The static id is set before GetDialog, so it is in place for code that runs while the dialog
    // is being made.
    DialogManUnlock::unlockManID = unlockedManShow.front();
    Dialog* made = dialogs->GetDialog(DialogType::manUnlock, "");
    // A dynamic_cast of null gives null, so the one test below covers both no dialog and a dialog
    // of another type.
    auto* dialog = dynamic_cast<DialogManUnlock*>(made);
    if (!dialog) {  // the tip waits for a scene that can show it
        if (made) {
            Log::error("the \"manUnlock\" dialog template has no DialogManUnlock");
            GameObject::destroy(made->gameObject());
        }
        return false;
    }
    dialog->unlockFrom = unlockedManType.front();
    dialog->nextMan = unlockedManNext.front();
    // The entries leave the queues only once the dialog is known to be usable, so the earlier
    // returns keep the tip.
    unlockedManShow.erase(unlockedManShow.begin());
    unlockedManType.erase(unlockedManType.begin());
    unlockedManNext.erase(unlockedManNext.begin());
    // Tested after the erase, so the last tip schedules nothing. The callbacks hold a Ref, which
    // is checked again when the timer fires, as the manager may be gone by then.
    if (!unlockedManShow.empty())
        dialog->onDialogClosed.add(Handler<void(Dialog*)>::callable([self = Ref<ManUnlockTipManager>(this)](Dialog*) {
            Timer::delay(kNextTipDelay, [self] {
                if (ManUnlockTipManager* tips = self.get()) tips->showManUnlockTip();
            }, self.get(), TimeMode::Real);
        }));
    dialogs->ShowDialog(dialog, DialogShow::OVER_CURRENT);
    return true;
}

}  // namespace douse
