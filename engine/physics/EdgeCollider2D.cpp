/*
 * Turns the list of points into a chain of separate Box2D edges in the host body's space.
 * setPoints replaces the list and rebuilds; fewer than two points give a warning and no fixtures.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include "engine/physics/Box2DConvert.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace douse {

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    rebuild();
}

void EdgeCollider2D::buildShapes(const ShapeSpace& space) {
    if (points_.size() < 2) {
        Log::warning("EdgeCollider2D on \"" + gameObject()->path() + "\" needs at least two points");
        return;
    }
    b2Vec2 previous = toB2(space.toBody(points_[0] + offset()));
    for (size_t i = 1; i < points_.size(); ++i) {
        b2Vec2 next = toB2(space.toBody(points_[i] + offset()));
        // Box2D needs segments longer than its linear slop; shorter ones are merged away.
        if (b2DistanceSquared(previous, next) <= b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(previous, next);
        addShape(edge);
        // Moves on only after an edge was made, so short steps add up: two steps of 0.6 slop in
        // line skip the first point and give one edge of 1.2.
        previous = next;
    }
}

}  // namespace douse
