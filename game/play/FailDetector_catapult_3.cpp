/*
 * Lost at once when the head drops to minY, otherwise when the man rests with his head outside
 * both circles.
 */
#include "game/play/FailDetector_catapult_3.h"

namespace douse {

bool FailDetector_catapult_3::isFail() {
    Vec2 head = headPosition();
    if (head.y <= minY) return true;
    return Vec2::distance(head, center1) > radio1 && Vec2::distance(head, center2) > radio2 && manRests();
}

}  // namespace douse
