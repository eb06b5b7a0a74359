#include "game/ui/ButtonShake.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Timer.h"
#include "game/ui/results/ResultSupport.h"

namespace douse {

void ButtonShake::start() { Timer::delay(delay, [this] { shakeRewardBtn(); }, this, TimeMode::Real); }

void ButtonShake::shakeRewardBtn() {
    // The next pulse is booked first: a button hidden for a while, or hidden in mid-pulse,
    // pulses again when its time comes.
    Timer::delay(kPulseSeconds + kRepeatSeconds, [this] { shakeRewardBtn(); }, this, TimeMode::Real);
    if (gameObject()->activeInHierarchy()) Routines::start(this, pulse());
}

Routine ButtonShake::pulse() {
    Ref<GameObject> self(gameObject());
    co_await results::scaleTo(self, 0.8f, 0.1f);
    co_await results::scaleTo(self, 1.1f, 0.1f);
    co_await results::scaleTo(self, 1.0f, 0.067f);
}

}  // namespace douse
