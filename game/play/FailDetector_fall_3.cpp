/*
 * Needs both a link at y -6.5 or lower and rest.
 */
#include "game/play/FailDetector_fall_3.h"

namespace douse {

bool FailDetector_fall_3::isFail() {
    return linkPosition().y <= -6.5f && manRests();
}

}  // namespace douse
