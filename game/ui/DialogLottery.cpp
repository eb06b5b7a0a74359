/*
 * Draws a prize, turns a wheel to it and pays it once the turn ends. onSpin() fixes the segment
 * and the next spin counter, turnTo() animates, and payOut() branches by prize kind; each branch
 * calls commitSpin() and finishes in afterPayOut(). spinning_ stays set for that whole path,
 * including the wait for a triple offer, and blocks further spins and the back key. types, values
 * and chance are parallel lists indexed by segment, and segment 7 is rewritten according to the
 * skins the player still lacks.
 */
#include "game/ui/DialogLottery.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/hints/Hint.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteConfig.h"
#include "game/skins/DialogManUnlock.h"
#include "game/skins/ManStyleManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/results/ResultSupport.h"
#include "game/ui/rewards/Coins.h"
#include "game/ui/rewards/DialogLotteryTripple.h"

namespace douse {
namespace {

// Reads the leading integer and returns 0 when there is none, so a skin id passed through here
// does no harm; the skin branch ignores the amount.
int numberOf(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

bool DialogLottery::isShowing = false;

std::vector<int> DialogLottery::wheelTypes() {
    return {COIN_ADD, COIN_ADD, HINT_ADD, COIN_ADD, COIN_ADD, HINT_ADD, COIN_ADD, MAN};
}
std::vector<std::string> DialogLottery::wheelValues() { return {"200", "300", "1", "500", "700", "3", "1000", "0"}; }
// Each entry is a running total, so a segment's odds are its difference from the one before: 10,
// 15, 10, 15, 15, 8, 15 and 12 percent. The values must rise and end at 100 to cover draws 0 to
// 99.
std::vector<int> DialogLottery::wheelChance() { return {10, 25, 35, 50, 65, 73, 88, 100}; }

int DialogLottery::segmentForDraw(int r, const std::vector<int>& chance) {
    // A draw of 24 fails 10 and passes 25, giving segment 1; a draw of 25 moves on to segment 2.
    for (size_t i = 0; i < chance.size(); ++i)
        if (r < chance[i]) return static_cast<int>(i);
    return 0;
}

int DialogLottery::scriptedSegment(int spinCount) {
    if (spinCount == 0) return 4;  // 700 coins, paid at once
    if (spinCount == 1) return 6;  // 1000 coins, offered for tripling
    return -1;
}

float DialogLottery::stopAngle(int segment) {
    const float segmentDegrees = 360.0f / kSegments;
    // A segment spans 45 degrees. Segment 4 stops at -1800 - (180 + 22.5) = -2002.5, in the middle
    // of its slice rather than on an edge.
    return -360.0f * kFullTurns - (segmentDegrees * segment + segmentDegrees * 0.5f);
}

std::mt19937& DialogLottery::draws() {
    static std::mt19937 generator(20240611u);
    return generator;
}

DialogLottery::DialogLottery() : types(wheelTypes()), values(wheelValues()), chance(wheelChance()) {}

void DialogLottery::awake() {
    Dialog::awake();
    if (AdsManager* ads = AdsManager::Instance()) ads->onRewardVideoComplete.add(handler(this, &DialogLottery::onRewardVideoComplete));
}

void DialogLottery::onDestroy() {
    // The tween's callbacks hold this and the wheel's transform as plain references, so it has to
    // stop before they go away.
    turn_.kill();
    if (AdsManager* ads = AdsManager::existingInstance())
        ads->onRewardVideoComplete.remove(handler(this, &DialogLottery::onRewardVideoComplete));
    // A scene change destroys the dialog without DoClose: the flag must not outlive it.
    if (raisedShowing_) isShowing = false;
}

void DialogLottery::start() {
    Dialog::start();
    results::onClick(btnSpin, this, &DialogLottery::onSpin);
    // The video is asked for only when the remote setting is on, a spin was already paid out and
    // the dialog didn't come from the daily reward; otherwise the spin is free.
    const bool videoSpin =
        RemoteConfig::Instance().freePrize_status == 1 && PrefManager::isLotteryUsed() && from != kFromDailyReward;
    results::setActive(btnSpin1, videoSpin);
    results::setActive(btnSpin, !videoSpin);
    results::setActive(btnLater, false);
    refreshManItem();
    if (AdsManager* ads = AdsManager::Instance()) ads->setBannerVisibility(false);
    isShowing = true;
    raisedShowing_ = true;
}

void DialogLottery::refreshManItem() {
    const std::vector<std::string> owned = PrefManager::getUnlockedMan();
    for (const ManConfig& man : ManStyleManager::instance().getMansByType(ManConfig::TYPE_LOTTERY)) {
        // The first lottery skin not yet owned takes segment 7; the coin fallback below is reached
        // only when none is left.
        if (std::find(owned.begin(), owned.end(), man.manID) != owned.end()) continue;
        types[kSkinSegment] = MAN;
        values[kSkinSegment] = man.manID;
        if (Image* picture = skin.get())
            picture->sprite = ManStyleManager::instance().getSkinSprite(ManStyleManager::MAN_SHORTCUT, man.manID);
        results::setActive(skinObj, true);
        results::setActive(replaceObj, false);
        return;
    }
    types[kSkinSegment] = COIN_ADD;
    values[kSkinSegment] = std::to_string(kFallbackCoins);
    results::setActive(skinObj, false);
    results::setActive(replaceObj, true);
}

void DialogLottery::onSpin() {
    // One spin at a time: a second tap or a late video during the turn spins nothing more.
    if (spinning_) return;
    spinning_ = true;
    // Repeated for each spin because the skin shown may have been won by the previous one; the
    // prize must match what is owned now.
    refreshManItem();
    results::setActive(btnSpin, false);
    results::setActive(btnSpin1, false);
    results::setActive(btnLater, false);
    results::setActive(closeBtn, false);
    const int spinCount = PrefManager::getLotteryCount();
    // Drawn even when the spin is scripted, so scripted spins also advance the shared generator.
    const int r = std::uniform_int_distribution<int>(0, 99)(draws());
    const int scripted = scriptedSegment(spinCount);
    target_ = scripted >= 0 ? scripted : segmentForDraw(r, chance);
    // Only scripted spins raise the counter: 0 becomes 1, 1 becomes 2, and from then on it stays
    // at 2. It is kept in a member until commitSpin() stores it.
    spinCountAfter_ = std::min(spinCount + (scripted >= 0 ? 1 : 0), MAX_SPIN_COUNT);
    SoundManager::Instance()->playSound(Sound::freeprize);
    turnTo(target_);
}

void DialogLottery::turnTo(int segment) {
    GameObject* wheel = lottery.get();
    if (!wheel) {
        // Without a wheel to turn, the prize is still paid, at once.
        payOut(segment);
        return;
    }
    Transform& t = wheel->transform();
    // From where the wheel stands within one turn, so every spin makes its five turns.
    t.setLocalRotation(std::fmod(t.localRotation(), 360.0f));
    turn_ = Tweens::to(t.localRotation(), stopAngle(segment), kSpinSeconds,
                       [&t](float degrees) { t.setLocalRotation(degrees); })
                .setEase(Ease::InOutCubic)
                .setRealTime()
                .setTarget(wheel)
                .onComplete([this, segment] { payOut(segment); });
}

void DialogLottery::payOut(int segment) {
    const int amount = numberOf(values[segment]);
    switch (types[segment]) {
        case MAN: {
            const std::string id = values[segment];
            PrefManager::unlockMan(id);
            // The skin and the spin are both set before saveNow(), so one write holds them.
            commitSpin();
            PrefManager::saveNow();
            DialogManUnlock::unlockManID = id;
            if (DialogController* dialogs = DialogController::instance.get())
                dialogs->ShowDialog(DialogType::manUnlock, DialogShow::OVER_CURRENT, "");
            afterPayOut();
            return;
        }
        case HINT_ADD:
            commitSpin();
            Hint::updateHint(amount, "Lottery");
            afterPayOut();
            return;
        default:
            payCoins(amount);
            return;
    }
}

void DialogLottery::payCoins(int coins) {
    // spinCountAfter_ is 1 only during the first scripted spin, whose 700 coins therefore skip the
    // offer. The second spin's 1000 and the 1200 coin fallback both qualify.
    if (coins >= kTrippleFrom && spinCountAfter_ != 1) {
        DialogController* dialogs = DialogController::instance.get();
        Dialog* dialog = dialogs ? dialogs->GetDialog(DialogType::lotteryTripple, "") : nullptr;
        if (auto* offer = dynamic_cast<DialogLotteryTripple*>(dialog)) {
            offer->coins = coins;
            // Attached before the offer is shown so that no result is missed. The spin stays
            // uncommitted until the offer answers; if the wheel is gone by then, neither the spin
            // nor the coins are stored.
            offer->onResult.add(Handler<void(int)>::callable([self = Ref<DialogLottery>(this)](int result) {
                DialogLottery* wheel = self.get();
                if (!wheel) return;
                wheel->commitSpin();
                Coins::updateCoin(result, "LotteryTripple");  // saves the spin and its coins together
                wheel->afterPayOut();
            }));
            dialogs->ShowDialog(offer, DialogShow::OVER_CURRENT);
            return;
        }
        // Without the offer the prize is paid as it stands rather than lost.
        Log::error("DialogLottery: no triple offer to open; paying " + std::to_string(coins) + " coins at once");
        // GetDialog returned a dialog of another class, which is never shown and so is removed
        // here.
        if (dialog) GameObject::destroy(dialog->gameObject());
    }
    commitSpin();
    Coins::updateCoin(coins, "Lottery");  // saves the spin and its coins together
    afterPayOut();
}

void DialogLottery::commitSpin() {
    // Stored with the prize, not when the wheel starts: a kill during the turn or the triple
    // offer leaves the spin unmade rather than lost.
    PrefManager::setLotteryUsed();
    PrefManager::setLotteryCount(spinCountAfter_);
}

void DialogLottery::afterPayOut() {
    // btnSpin and btnSpin1 stay hidden after the first spin; btnLater takes over from them.
    spinning_ = false;
    results::setActive(btnLater, true);
    results::setActive(closeBtn, true);
}

void DialogLottery::OnBackPressed() {
    // The key press is dropped, not queued, and this also holds while a triple offer is waiting
    // for its answer.
    if (!spinning_) Dialog::OnBackPressed();
}

void DialogLottery::onRewardVideoComplete(const std::string& from) {
    if (from == "Spin" || from == "SpinAgain") onSpin();
}

void DialogLottery::DoClose() {
    Dialog::DoClose();
    // The constant's odd spelling matches the literal DialogDailyReward passes to ShowDialog;
    // change both together or neither the free spin nor this branch will apply.
    if (from == kFromDailyReward) {
        if (storeUrl.empty()) Log::warning("DialogLottery has no storeUrl to open after the daily reward");
        else AppInfo::openURL(storeUrl);  // refuses anything but http and https
    }
    leaveShowing();
}

void DialogLottery::leaveShowing() {
    isShowing = false;
    raisedShowing_ = false;
    if (DialogDailyReward::isShowing) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->setBannerVisibility(true);
}

}  // namespace douse
