#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace douse {

// A simple polygon outline (any winding, convex or not), in local units before scale. Box2D
// takes convex pieces of at most 8 vertices, so the outline is cut into such pieces
// (see PolygonDecomposition). Default: a unit square.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    // The convex pieces the outline was cut into (local units, offset included).
    const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }

protected:
    void buildShapes(const ShapeSpace& space) override;

private:
    void decompose();

    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<std::vector<Vec2>> pieces_;
    bool piecesValid_ = false;
    Vec2 offsetUsed_{};
};

}  // namespace douse
