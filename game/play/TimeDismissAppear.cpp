#include "game/play/TimeDismissAppear.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Timer.h"

namespace douse {

void TimeDismissAppear::onClick() {
    gameObject()->setActive(false);
    GameObject* self = gameObject();
    Timer::delay(disAppearTime, [self] { self->setActive(true); }, this);
}

}  // namespace douse
