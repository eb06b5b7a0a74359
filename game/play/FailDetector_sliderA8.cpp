/*
 * Needs the ball at y -10 or lower and a resting man; without a ball, never lost.
 */
#include "game/play/FailDetector_sliderA8.h"

#include "engine/scene/GameObject.h"
namespace douse {

bool FailDetector_sliderA8::isFail() {
    GameObject* b = ball.get();
    return b && b->transform().position().y <= -10.0f && manRests();
}

}  // namespace douse
