#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class ParticleSystem;

// On a particle system around a displayed man: while the game is paused (time scale exactly
// 0, as under an open dialog) it advances the particles by the real time of each frame, so
// they keep moving; otherwise the system runs as usual.
class RealTimeParticle : public Component {
public:
    float _timeAtLastFrame = 0;  // real time of the previous frame, seconds
    Ref<ParticleSystem> _particleSystem;
    float _deltaTime = 0;  // real seconds since the previous frame

    void awake() override;
    void update() override;
};

}  // namespace douse
