#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace douse {

void BoxCollider2D::setSize(Vec2 size) {
    if (!(size.x > 0) || !(size.y > 0)) {
        Log::warning("BoxCollider2D size must be positive: clamped");
        size = {std::fmax(size.x, 0.001f), std::fmax(size.y, 0.001f)};
    }
    if (size_ == size) return;
    size_ = size;
    rebuild();
}

void BoxCollider2D::buildShapes(const ShapeSpace& space) {
    Vec2 h = size_ * 0.5f;
    Vec2 o = offset();
    // Mapped corner by corner, so a rotated or scaled child lands where it is drawn.
    addConvexPolygon({space.toBody(o + Vec2{-h.x, -h.y}), space.toBody(o + Vec2{h.x, -h.y}),
                      space.toBody(o + Vec2{h.x, h.y}), space.toBody(o + Vec2{-h.x, h.y})});
}

}  // namespace douse
