/*
 * Derives the chest from a start time and the clock on every update: refresh computes the state,
 * plays effects for a change and writes the widgets. A small claim stores a new start and pays at
 * once. A large one opens the triple offer and restarts only on screen; onTrippleResult later
 * stores that start and pays the reported amount.
 */
#include "game/ui/rewards/TimeGold.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefManager.h"
#include "game/core/Util.h"
#include "game/hints/UiEffect.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/DialogController.h"
#include "game/ui/results/ResultSupport.h"
#include "game/ui/rewards/Coins.h"
#include "game/ui/rewards/DialogLotteryTripple.h"

namespace douse {

void TimeGold::start() {
    const RemoteConfig& remote = RemoteConfig::Instance();
    settings_ = TimeGoldSettings::from(remote.timeGold_count, remote.timeGold_total);
    maxTime = settings_.maxTime;
    oneCircleAddCoin = settings_.oneCircleAddCoin;
    timeStart = PrefManager::getTimeGoldBeginTime();
    canvasLayer = canvasLayerAboveParent(*this);
    results::onClick(claim, this, &TimeGold::onClaim);
    refresh();
}

void TimeGold::update() { refresh(); }

void TimeGold::onDestroy() {
    if (GameObject* effect = fullParitcal.get()) GameObject::destroy(effect);
}

void TimeGold::refresh() {
    timeUsed = timeGoldUsed(Util::GetCurrentTimeInDouble(), timeStart, maxTime);
    const TimeGoldState state = timeGoldStateAt(settings_, timeUsed);
    if (Text* left = time.get())
        left->text = state.full ? LocalizationManager::Instance().getLocalizeString("full") : timeGoldLeftText(maxTime, timeUsed);
    // Must come before coinAdd is overwritten, because showEffects compares the new coins with
    // those of the previous refresh.
    showEffects(state.coins, state.full);
    coinAdd = state.coins;
    if (Text* amount = value.get()) amount->text = coinAmountText(coinAdd);
    // With the default settings a step is worth about 2.78 coins, so the minimum is 2: the button
    // is hidden at 0 and appears with the first step's 3.
    if (GameObject* button = claim.get()) button->setActive(coinAdd >= settings_.claimMinimum());
    if (GameObject* glow = shine.get()) glow->setActive(state.full);
    if (Image* bar = progress.get()) bar->fillAmount = state.stepProgress;
    if (Image* pile = gold.get()) pile->fillAmount = maxTime > 0 ? static_cast<float>(timeUsed / maxTime) : 1.0f;
}

void TimeGold::showEffects(int32_t coins, bool full) {
    GameObject* at = particalAnchor.get();
    if (!at) return;
    // One effect per step; none for the first step after a claim (coinAdd is 0 then).
    if (coinAdd != 0 && coinAdd != coins && !full) {
        spawnEffectOver(particalOne, *at, canvasLayer + 1);
    } else if (full && !fullParitcal) {
        // refresh runs every frame, so the check on fullParitcal keeps a full chest from spawning
        // another looping effect each time.
        fullParitcal = spawnEffectOver(particalFull, *at, canvasLayer + 1);
    }
}

void TimeGold::onClaim() {
    if (awaitingTripple_ || coinAdd < settings_.claimMinimum()) return;
    if (GameObject* effect = fullParitcal.get()) GameObject::destroy(effect);
    fullParitcal = nullptr;
    const int32_t coins = coinAdd;
    // Empty at once, so a second tap in this frame claims nothing.
    coinAdd = 0;
    // With the defaults 1000 coins or more open the offer and 999 are paid at once. If the offer
    // can't be opened, control falls through to the same immediate payment.
    if (coins >= settings_.tripleFrom() && openTrippleOffer(coins)) {
        // The chest restarts now on screen; the save follows with the coins (onTrippleResult).
        timeStart = Util::GetCurrentTimeInDouble();
        // The chest goes on filling on screen meanwhile, but onClaim refuses until the offer has
        // answered.
        awaitingTripple_ = true;
        refresh();
        return;
    }
    // Must precede updateCoin, whose save writes the new start as well. The start is read back so
    // that screen and save agree.
    PrefManager::setTimeGoldBeginTime();
    timeStart = PrefManager::getTimeGoldBeginTime();
    Coins::updateCoin(coins, "timeGold");  // saves the restart and the coins together
    refresh();
}

bool TimeGold::openTrippleOffer(int32_t coins) {
    DialogController* dialogs = DialogController::instance.get();
    Dialog* dialog = dialogs ? dialogs->GetDialog(DialogType::lotteryTripple, "") : nullptr;
    auto* offer = dynamic_cast<DialogLotteryTripple*>(dialog);
    if (!offer) {
        // Without the offer the claim is paid as it stands rather than lost.
        Log::error("TimeGold on " + gameObject()->path() + ": no triple offer to open; paying the claim at once");
        // A dialog of another type was obtained but will not be shown, so it is removed.
        if (dialog) GameObject::destroy(dialog->gameObject());
        return false;
    }
    offer->coins = coins;
    offer->setVideoType("timeGoldTripple");
    // The offer may outlive the chest, hence the Ref. If the chest is gone, nothing is paid and
    // the stored start stays as it was.
    offer->onResult.add(Handler<void(int)>::callable([self = Ref<TimeGold>(this)](int result) {
        if (TimeGold* chest = self.get()) chest->onTrippleResult(result);
    }));
    dialogs->ShowDialog(offer, DialogShow::OVER_CURRENT);
    return true;
}

void TimeGold::onTrippleResult(int coins) {
    if (!awaitingTripple_) return;
    awaitingTripple_ = false;
    // Stores the moment of the claim, not of the answer, so the time spent on the offer counts
    // towards the next chest.
    PrefManager::setTimeGoldBeginTime(timeStart);
    Coins::updateCoin(coins, "timeGoldTripple");  // saves the restart and the coins together
}

}  // namespace douse
