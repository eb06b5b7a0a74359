#include "game/play/mechanisms/CRotate.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace douse {

void CRotate::update() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Kept in [0, 360) so a long level does not wear away the float's precision.
    float angle = std::fmod(transform().localRotation() + speed * dt, 360.0f);
    transform().setLocalRotation(angle < 0 ? angle + 360.0f : angle);
}

}  // namespace douse
