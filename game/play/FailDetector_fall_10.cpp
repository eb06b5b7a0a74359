/*
 * Lost when the man rests with his link at y -4 or lower.
 */
#include "game/play/FailDetector_fall_10.h"

namespace douse {

bool FailDetector_fall_10::isFail() {
    return linkPosition().y <= -4.0f && manRests();
}

}  // namespace douse
