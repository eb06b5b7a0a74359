/*
 * Turns a point outline into convex Box2D polygons. New points only mark the cached pieces as
 * stale and ask for a rebuild; buildShapes cuts the outline again when the points or the offset
 * have changed, then maps each piece into body space and adds it as a shape.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PolygonDecomposition.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace douse {

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    piecesValid_ = false;
    rebuild();
}

void PolygonCollider2D::decompose() {
    pieces_ = decomposePolygon(points_, b2_maxPolygonVertices);
    // The offset goes onto the fresh pieces, not onto points_, so cutting again never adds it
    // twice.
    for (auto& piece : pieces_)
        for (Vec2& p : piece) p += offset();
    piecesValid_ = true;
    if (pieces_.empty() && gameObject())
        Log::warning("PolygonCollider2D on \"" + gameObject()->path() + "\" has no area: no shape");
}

void PolygonCollider2D::buildShapes(const ShapeSpace& space) {
    // The offset is baked into the pieces, so they are cut again when it changes.
    if (!piecesValid_ || offsetUsed_ != offset()) {
        offsetUsed_ = offset();
        decompose();
    }
    std::vector<Vec2> body;
    for (const auto& piece : pieces_) {
        body.clear();
        for (Vec2 p : piece) body.push_back(space.toBody(p));
        addConvexPolygon(body);
    }
}

}  // namespace douse
