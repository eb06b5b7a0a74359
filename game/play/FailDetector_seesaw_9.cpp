/*
 * Narrows the general test: a head within radio of center is not lost.
 */
#include "game/play/FailDetector_seesaw_9.h"

namespace douse {

bool FailDetector_seesaw_9::isFail() {
    return FailDetector::isFail() && Vec2::distance(headPosition(), center) > radio;
}

}  // namespace douse
