/*
 * Changes the saved hint stock in one place and lets the counters on screen follow it. updateHint
 * stores the new stock before it publishes the event, because onHintUpdate reads the stock back
 * from the preferences and gets no amount with the event.
 */
#include "game/hints/Hint.h"

#include "game/core/CappedMath.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/hints/UiEffect.h"

namespace douse {

void Hint::updateHint(int updatedHint, const std::string& /*from*/) {
    PrefManager::setHintCount(addCapped(PrefManager::getHintCount(), updatedHint));  // held at the ends, never wrapped
    PrefManager::saveNow();  // a kill right after a reward must not lose it
    MessageManager::instance().Publish(Event::HINT_UPDATE);
}

void Hint::awake() { MessageManager::instance().Subscribe(Event::HINT_UPDATE, this, &Hint::onHintUpdate); }

void Hint::onDestroy() {
    // Both animations are stopped here so that neither goes on working on this counter after its
    // end.
    count_.kill();
    pop_.kill();
    MessageManager::instance().Unsubscribe(Event::HINT_UPDATE, this, &Hint::onHintUpdate);
}

void Hint::start() {
    hintCount = PrefManager::getHintCount();
    counter::show(hintTxt, hintCount);
    layer = canvasLayerAboveParent(*this);
}

void Hint::onHintUpdate() {
    const int stock = PrefManager::getHintCount();
    // The comparison is with the number this counter holds: at 3, a stock of 5 is celebrated,
    // while a stock of 2 is only counted down to.
    if (hintCount < stock)
        counter::celebrateGain({Sound::hints, kPopScale, kPopGrowSeconds, kPopSettleSeconds}, effect, anchor, layer, icon, pop_);
    showTextEffect(stock);
}

void Hint::showTextEffect(int end) { counter::countTo(count_, hintCount, end, kCountSeconds, hintTxt, gameObject()); }

}  // namespace douse
