#include "game/ui/rewards/Coins.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/hints/UiEffect.h"

namespace douse {

void Coins::updateCoin(int updatedCoin, const std::string& /*from*/) {
    const int64_t sum = int64_t{PrefManager::getCoin()} + updatedCoin;
    const int64_t balance = std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    PrefManager::setCoin(static_cast<int>(balance));
    PrefManager::saveNow();
    MessageManager::instance().Publish(Event::COIN_UPDATE);
}

void Coins::awake() { MessageManager::instance().Subscribe(Event::COIN_UPDATE, this, &Coins::onCoinUpdate); }

void Coins::onDestroy() {
    count_.kill();
    bump_.kill();
    MessageManager::instance().Unsubscribe(Event::COIN_UPDATE, this, &Coins::onCoinUpdate);
}

void Coins::start() {
    coinCount = PrefManager::getCoin();
    show(coinCount);
    GameObject* parent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
    layer = parent ? canvasSortingOrderAbove(*parent) : 0;
}

void Coins::onCoinUpdate() {
    const int balance = PrefManager::getCoin();
    if (coinCount < balance) celebrateGain();
    countTo(balance);
}

void Coins::countTo(int end) {
    count_.kill();
    count_ = Tweens::counter(coinCount, end, kCountSeconds, [this](int value) {
                 coinCount = value;
                 show(value);
             })
                 .setRealTime()
                 .setTarget(gameObject());
}

void Coins::show(int count) {
    if (Text* text = coinTxt.get()) text->text = std::to_string(count);
}

void Coins::celebrateGain() {
    if (SoundManager* sound = SoundManager::Instance()) sound->playSound(Sound::coins);
    if (GameObject* at = anchor.get()) spawnEffectOver(effect, *at, layer + 1);
    if (GameObject* picture = icon.get()) bump(picture->transform(), bump_, kBumpScale, kBumpGrowSeconds, kBumpSettleSeconds);
}

}  // namespace douse
