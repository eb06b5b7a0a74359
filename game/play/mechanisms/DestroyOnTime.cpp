/*
 * Hands the wait to a single timer whose clock, real or scaled, is chosen once in start().
 */
#include "game/play/mechanisms/DestroyOnTime.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Timer.h"

namespace douse {

void DestroyOnTime::start() {
    GameObject* self = gameObject();
    Timer::delay(time, [self] { GameObject::destroy(self); }, this,
                 inDependenceTimeScale ? TimeMode::Real : TimeMode::Scaled);
}

}  // namespace douse
