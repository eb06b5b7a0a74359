#include "game/hints/Hint.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/hints/UiEffect.h"

namespace douse {

void Hint::updateHint(int updatedHint, const std::string& /*from*/) {
    // Saturating, so no gift or spend can wrap the stored count round.
    const int64_t sum = int64_t{PrefManager::getHintCount()} + updatedHint;
    const int64_t stock = std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    PrefManager::setHintCount(static_cast<int>(stock));
    MessageManager::instance().Publish(Event::HINT_UPDATE);
}

void Hint::awake() { MessageManager::instance().Subscribe(Event::HINT_UPDATE, this, &Hint::onHintUpdate); }

void Hint::onDestroy() {
    count_.kill();
    pop_.kill();
    MessageManager::instance().Unsubscribe(Event::HINT_UPDATE, this, &Hint::onHintUpdate);
}

void Hint::start() {
    hintCount = PrefManager::getHintCount();
    show(hintCount);
    GameObject* parent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
    layer = parent ? canvasSortingOrderAbove(*parent) : 0;
}

void Hint::onHintUpdate() {
    const int stock = PrefManager::getHintCount();
    if (hintCount < stock) celebrateGain();
    showTextEffect(stock);
}

void Hint::showTextEffect(int end) {
    count_.kill();
    count_ = Tweens::counter(hintCount, end, kCountSeconds, [this](int value) {
                 hintCount = value;
                 show(value);
             })
                 .setRealTime()
                 .setTarget(gameObject());
}

void Hint::show(int count) {
    if (Text* text = hintTxt.get()) text->text = std::to_string(count);
}

void Hint::celebrateGain() {
    if (SoundManager* sound = SoundManager::Instance()) sound->playSound(Sound::hints);
    if (GameObject* at = anchor.get()) spawnEffectOver(effect, *at, layer + 1);
    GameObject* picture = icon.get();
    if (!picture) return;
    pop_.kill();
    Transform& t = picture->transform();
    pop_ = Tweens::scale(t, {kPopScale, kPopScale}, kPopGrowSeconds).setRealTime().onComplete([this, &t] {
        pop_ = Tweens::scale(t, {1, 1}, kPopSettleSeconds).setRealTime();
    });
}

}  // namespace douse
