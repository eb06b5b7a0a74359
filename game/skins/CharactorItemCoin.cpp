/*
 * Adds a price and a coin purchase to the base tile, which turns to owned only when unlock returns
 * true.
 */
#include "game/skins/CharactorItemCoin.h"

#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/skins/DialogManUnlock.h"
#include "game/skins/ManStyleManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/rewards/Coins.h"

namespace douse {

void CharactorItemCoin::start() {
    CharactorItemBase::start();
    if (Text* t = priceTxt.get()) t->text = std::to_string(unlockValue);
}

bool CharactorItemCoin::unlock() {
    // A balance equal to the price is enough: 500 coins buy a skin costing 500 and leave 0.
    if (PrefManager::getCoin() < unlockValue) {
        showOverCurrent(DialogType::shop, "NoCoins");
        return false;
    }
    Coins::updateCoin(-unlockValue, "unlockMan");
    PrefManager::unlockMan(manID);
    DialogManUnlock::unlockManID = manID;
    showOverCurrent(DialogType::manUnlock, "");
    ManConfig* promoted = ManStyleManager::instance().getPromoteMan();
    // Buying the promoted skin through its tile also ends the promotion, and the event lets the
    // gallery hide its banner.
    if (promoted && promoted->manID == manID) {
        PrefManager::setPromoteManUnlocked();
        MessageManager::instance().Publish(Event::MAN_PROMOTE_COIN_UNLOCK);
    }
    return true;
}

}  // namespace douse
