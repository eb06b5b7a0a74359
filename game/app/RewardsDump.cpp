/*
 * Gathers the state of the rewards into one JSON object from two sources: values stored through
 * PrefManager and live objects found in the scene. The daily reward and the lottery keep their
 * stored part when their dialog is not found, with "open" false, while the chest and the triple
 * offer then have no key at all. Keys stay in the order they are added, so dumps line up when
 * compared.
 */
#include "game/app/RewardsDump.h"

#include <nlohmann/json.hpp>

#include "engine/platform/AppInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/PrefManager.h"
#include "game/core/Util.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/DialogLottery.h"
#include "game/ui/rewards/Coins.h"
#include "game/ui/rewards/DialogLotteryTripple.h"
#include "game/ui/rewards/DialogShop.h"
#include "game/ui/rewards/TimeGold.h"

namespace douse {
namespace {

using json = nlohmann::ordered_json;

// Asks for the whole hierarchy, so a button under an inactive parent counts as not shown, as does
// a null reference.
bool shown(const Ref<GameObject>& element) { return element && element->activeInHierarchy(); }
std::string textOf(const Ref<Text>& text) { return text ? text->text : ""; }

// "time" and "value" are the label texts, next to the numbers behind them, so a label that has
// fallen out of step can be seen. "full" is already true when timeUsed equals maxTime.
json dumpChest(TimeGold& chest) {
    return {{"shown", chest.gameObject()->activeInHierarchy()},
            {"timeUsed", chest.timeUsed},
            {"coins", chest.coinAdd},
            {"full", chest.timeUsed >= chest.maxTime},
            {"time", textOf(chest.time)},
            {"value", textOf(chest.value)},
            {"claim", shown(chest.claim)},
            {"awaitingTripple", chest.isAwaitingTripple()}};
}

json dumpDailyReward() {
    json o{{"offered", DialogDailyReward::isShouldShow()},
           {"claimed", PrefManager::getDailyRewardClaimCount()},
           {"lastClaimDay", PrefManager::getLastDailyRewardClaim()},
           {"today", Util::GetCurrentTimeInDays()},
           {"open", false}};
    // The stored values are in place before the search, so they are reported even with no dialog;
    // "buttons" and "hasClaimed" exist only when "open" is true.
    auto* dialog = GameObject::findObjectOfType<DialogDailyReward>();
    if (!dialog) return o;
    o["open"] = true;
    // "claim+video" on coin and hint steps, "claim" on skin and lottery steps.
    o["buttons"] = shown(dialog->btn1) ? "claim+video" : shown(dialog->btn2) ? "claim" : "none";
    o["hasClaimed"] = dialog->hasClaimed();
    return o;
}

json dumpLottery() {
    json o{{"spinCount", PrefManager::getLotteryCount()}, {"used", PrefManager::isLotteryUsed()}, {"open", false}};
    auto* wheel = GameObject::findObjectOfType<DialogLottery>();
    if (!wheel) return o;
    o["open"] = true;
    o["spinning"] = wheel->isSpinning();
    o["target"] = wheel->lastTarget();
    o["buttons"] = {{"spin", shown(wheel->btnSpin)}, {"spinVideo", shown(wheel->btnSpin1)}, {"later", shown(wheel->btnLater)}};
    // The same index reads both the kind and the value, so the two describe one segment. A kind
    // other than MAN is reported as coins.
    const int last = DialogLottery::kSkinSegment;
    o["segment7"] = {{"kind", wheel->types[last] == DialogLottery::MAN ? "skin" : "coins"}, {"value", wheel->values[last]}};
    return o;
}

}  // namespace

json dumpRewards() {
    json o;
    o["coins"] = PrefManager::getCoin();
    json displays = json::array();
    // Each display reports its own coinCount, which can be compared with the stored balance in
    // "coins".
    for (Coins* display : GameObject::findObjectsOfType<Coins>())
        displays.push_back({{"path", display->gameObject()->path()}, {"shown", display->coinCount}});
    o["coinDisplays"] = std::move(displays);
    if (TimeGold* chest = GameObject::findObjectOfType<TimeGold>(true)) o["chest"] = dumpChest(*chest);
    o["dailyReward"] = dumpDailyReward();
    o["lottery"] = dumpLottery();
    if (auto* offer = GameObject::findObjectOfType<DialogLotteryTripple>())
        o["tripleOffer"] = {{"coins", offer->coins}, {"videoFrom", offer->videoFrom}, {"reported", offer->hasReported()}};
    o["shopOpen"] = GameObject::findObjectOfType<DialogShop>() != nullptr;
    o["openedLink"] = AppInfo::lastOpenedURL();  // the store page after a lottery from the daily reward
    return o;
}

}  // namespace douse
