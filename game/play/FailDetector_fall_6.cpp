/*
 * A link at y -8 or lower counts once the man rests.
 */
#include "game/play/FailDetector_fall_6.h"

namespace douse {

bool FailDetector_fall_6::isFail() {
    return linkPosition().y <= -8.0f && manRests();
}

}  // namespace douse
