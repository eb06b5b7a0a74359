/*
 * Any rest is a loss here, wherever the man lies.
 */
#include "game/play/FailDetector_fall_4.h"

namespace douse {

bool FailDetector_fall_4::isFail() {
    return manRests();
}

}  // namespace douse
