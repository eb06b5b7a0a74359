/*
 * Changes the stored balance and animates the displays that follow it. The static updateCoin works
 * without a display: it saves, then publishes an event that carries no amount, and each subscribed
 * display reads the balance back from PrefManager.
 */
#include "game/ui/rewards/Coins.h"

#include "game/core/CappedMath.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/hints/UiEffect.h"

namespace douse {

void Coins::updateCoin(int updatedCoin, const std::string& /*from*/) {
    PrefManager::setCoin(addCapped(PrefManager::getCoin(), updatedCoin));  // held at the ends, never wrapped
    PrefManager::saveNow();
    MessageManager::instance().Publish(Event::COIN_UPDATE);
}

void Coins::awake() { MessageManager::instance().Subscribe(Event::COIN_UPDATE, this, &Coins::onCoinUpdate); }

void Coins::onDestroy() {
    // Both tweens are stopped before the display goes, as they work on its text and icon.
    count_.kill();
    bump_.kill();
    MessageManager::instance().Unsubscribe(Event::COIN_UPDATE, this, &Coins::onCoinUpdate);
}

void Coins::start() {
    coinCount = PrefManager::getCoin();
    counter::show(coinTxt, coinCount);
    layer = canvasLayerAboveParent(*this);
}

void Coins::onCoinUpdate() {
    const int balance = PrefManager::getCoin();
    // The comparison is with the number on screen: showing 100, a balance of 500 celebrates, while
    // 50 only counts down.
    if (coinCount < balance)
        counter::celebrateGain({Sound::coins, kBumpScale, kBumpGrowSeconds, kBumpSettleSeconds}, effect, anchor, layer, icon, bump_);
    counter::countTo(count_, coinCount, balance, kCountSeconds, coinTxt, gameObject());
}

}  // namespace douse
