#include "game/ui/ButtonShake.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Timer.h"
#include "game/ui/results/ResultSupport.h"

namespace douse {

void ButtonShake::start() { Timer::delay(delay, [this] { shakeRewardBtn(); }, this, TimeMode::Real); }

void ButtonShake::shakeRewardBtn() { Routines::start(this, pulse()); }

Routine ButtonShake::pulse() {
    Ref<GameObject> self(gameObject());
    co_await results::scaleTo(self, 0.8f, 0.1f);
    co_await results::scaleTo(self, 1.1f, 0.1f);
    co_await results::scaleTo(self, 1.0f, 0.067f);
    Timer::delay(kRepeatSeconds, [this] { shakeRewardBtn(); }, this, TimeMode::Real);
}

}  // namespace douse
