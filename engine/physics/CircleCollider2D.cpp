/*
 * Gives the collider one Box2D circle, its centre and radius taken into the host body's space; a
 * new radius takes effect through rebuild.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/Box2DConvert.h"
#include "engine/platform/Log.h"

namespace douse {

void CircleCollider2D::setRadius(float radius) {
    // Negated so that NaN is clamped as well.
    if (!(radius > 0)) {
        Log::warning("CircleCollider2D radius must be positive: clamped");
        radius = 0.001f;
    }
    if (radius_ == radius) return;
    radius_ = radius;
    rebuild();
}

void CircleCollider2D::buildShapes(const ShapeSpace& space) {
    b2CircleShape shape;
    shape.m_p = toB2(space.toBody(offset()));
    shape.m_radius = space.scaleLength(radius_);
    if (!(shape.m_radius > 0)) return;
    addShape(shape);
}

}  // namespace douse
