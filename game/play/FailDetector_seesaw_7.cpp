/*
 * Falling past y -4 is not enough; the man must rest.
 */
#include "game/play/FailDetector_seesaw_7.h"

namespace douse {

bool FailDetector_seesaw_7::isFail() {
    return linkPosition().y <= -4.0f && manRests();
}

}  // namespace douse
