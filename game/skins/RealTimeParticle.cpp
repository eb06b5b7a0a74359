#include "game/skins/RealTimeParticle.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace douse {

void RealTimeParticle::awake() {
    _timeAtLastFrame = static_cast<float>(Time::unscaledTime());
    _particleSystem = Ref<ParticleSystem>(gameObject()->getComponent<ParticleSystem>());
}

void RealTimeParticle::update() {
    const float now = static_cast<float>(Time::unscaledTime());
    _deltaTime = now - _timeAtLastFrame;
    _timeAtLastFrame = now;
    // A paused system is stepped by hand; with time running its own update moves it.
    if (Time::timeScale() == 0.0f)
        if (ParticleSystem* particles = _particleSystem.get()) particles->simulate(_deltaTime);
}

}  // namespace douse
