/*
 * Position alone decides: link down at minY, or past rightTop on both axes.
 */
#include "game/play/FailDetector_fan_7.h"

namespace douse {

bool FailDetector_fan_7::isFail() {
    Vec2 link = linkPosition();
    if (link.y <= minY) return true;
    return link.x > rightTop.x && link.y > rightTop.y;
}

}  // namespace douse
