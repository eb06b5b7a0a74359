#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace douse {

// An open chain of line segments through the points (local units before scale). Each segment
// is a two-sided Box2D edge, so things collide with it from either side. Edges have no area:
// they add no mass and never contain a point.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

protected:
    void buildShapes(const ShapeSpace& space) override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace douse
