#pragma once
#include <vector>

#include "engine/math/Vec2.h"

namespace douse {

// Cuts a simple polygon (no self-intersections, either winding) into convex pieces of at most
// maxVertices vertices, each counter-clockwise: ear-clipping triangulation, then neighbouring
// pieces are merged while the union stays convex and small enough. Repeated and collinear
// points are dropped first. Returns no pieces for fewer than 3 usable points.
std::vector<std::vector<Vec2>> decomposePolygon(const std::vector<Vec2>& outline, int maxVertices = 8);

// Twice the signed area: positive for counter-clockwise outlines.
float signedArea2(const std::vector<Vec2>& polygon);

}  // namespace douse
