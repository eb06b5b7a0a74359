/*
 * Cuts an outline into convex counter-clockwise pieces. decomposePolygon cleans the points, turns
 * them counter-clockwise, keeps a small convex outline whole or clips it into triangles, then
 * merges neighbours for as long as a merge fits. Until the final copy a piece is a list of indices
 * into the cleaned points, so shared edges are found by comparing integers, not coordinates. One
 * tolerance, eps, is passed to all the turn tests.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace douse {
namespace {

// Twice the signed area of triangle abc: positive for a left turn at b. (0,0), (1,0), (1,1) gives
// 1; the reverse order gives -1.
float cross3(Vec2 a, Vec2 b, Vec2 c) { return Vec2::cross(b - a, c - b); }

// Drops repeated points and points on the line through their neighbours.
std::vector<Vec2> clean(const std::vector<Vec2>& in, float eps) {
    // Points that are not finite are skipped, as is a point within 1e-4 of the last one kept. The
    // loop after this also drops a closing point that repeats the first.
    std::vector<Vec2> pts;
    for (Vec2 p : in)
        if (std::isfinite(p.x) && std::isfinite(p.y) && (pts.empty() || Vec2::distance(pts.back(), p) > 1e-4f))
            pts.push_back(p);
    while (pts.size() > 1 && Vec2::distance(pts.front(), pts.back()) <= 1e-4f) pts.pop_back();
    bool changed = true;
    // Removing a point changes the corners beside it, and the point that slides into slot i is
    // stepped over, so passes repeat until one removes nothing.
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            size_t n = pts.size();
            if (std::fabs(cross3(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) <= eps) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    return pts;
}

// Needs a, b, c counter-clockwise. A point on an edge counts as inside, so an ear whose edge
// touches another vertex is refused.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Vec2::cross(b - a, p - a) >= 0 && Vec2::cross(c - b, p - b) >= 0 && Vec2::cross(a - c, p - c) >= 0;
}

using Piece = std::vector<int>;

// Ear clipping: cuts off a convex corner whose triangle holds no other ring vertex, until three
// vertices remain. Expects counter-clockwise points.
std::vector<Piece> triangulate(const std::vector<Vec2>& pts, float eps) {
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<Piece> triangles;
    while (ring.size() > 3) {
        size_t n = ring.size();
        int ear = -1, fallback = -1;
        for (size_t i = 0; i < n && ear < 0; ++i) {
            int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (cross3(pts[a], pts[b], pts[c]) <= eps) continue;  // reflex or flat
            if (fallback < 0) fallback = static_cast<int>(i);
            bool empty = true;
            for (int k : ring)
                if (k != a && k != b && k != c && insideTriangle(pts[k], pts[a], pts[b], pts[c])) {
                    empty = false;
                    break;
                }
            if (empty) ear = static_cast<int>(i);
        }
        // A self-intersecting outline has no true ear: clip a convex corner to keep going.
        if (ear < 0) ear = fallback;
        // No convex corner is left, so the triangles found so far are the result.
        if (ear < 0) break;
        size_t i = static_cast<size_t>(ear);
        triangles.push_back({ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]});
        ring.erase(ring.begin() + ear);
    }
    if (ring.size() == 3 && cross3(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > eps) triangles.push_back(ring);
    return triangles;
}

// A right turn no larger than eps still passes, so straight joints left by a merge do not count as
// dents.
bool isConvex(const std::vector<Vec2>& pts, const Piece& piece, float eps) {
    size_t n = piece.size();
    for (size_t i = 0; i < n; ++i)
        if (cross3(pts[piece[(i + n - 1) % n]], pts[piece[i]], pts[piece[(i + 1) % n]]) < -eps) return false;
    return true;
}

// Joins p and q along a shared edge (p has a->b, q has b->a), or returns an empty piece.
Piece joinAlongSharedEdge(const Piece& p, const Piece& q) {
    // Both pieces run counter-clockwise, so a shared edge appears in opposite directions. {0,1,2}
    // and {0,2,3} share 2->0 and 0->2: the first loop copies 0,1,2, the second adds 3, giving
    // {0,1,2,3}.
    size_t np = p.size(), nq = q.size();
    for (size_t i = 0; i < np; ++i) {
        int a = p[i], b = p[(i + 1) % np];
        for (size_t j = 0; j < nq; ++j) {
            if (q[j] != b || q[(j + 1) % nq] != a) continue;
            Piece out;
            for (size_t k = 0; k < np; ++k) out.push_back(p[(i + 1 + k) % np]);   // b ... a
            for (size_t k = 2; k < nq; ++k) out.push_back(q[(j + k) % nq]);       // after a ... before b
            return out;
        }
    }
    return {};
}

Piece dropCollinear(const std::vector<Vec2>& pts, Piece piece, float eps) {
    // i moves on only when a vertex is kept, so the vertex that slides into its place is tested
    // too. A triangle is never reduced further.
    for (size_t i = 0; i < piece.size() && piece.size() > 3;) {
        size_t n = piece.size();
        if (std::fabs(cross3(pts[piece[(i + n - 1) % n]], pts[piece[i]], pts[piece[(i + 1) % n]])) <= eps)
            piece.erase(piece.begin() + static_cast<long>(i));
        else
            ++i;
    }
    return piece;
}

}  // namespace

float signedArea2(const std::vector<Vec2>& polygon) {
    float area = 0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) area += Vec2::cross(polygon[i], polygon[(i + 1) % n]);
    return area;
}

std::vector<std::vector<Vec2>> decomposePolygon(const std::vector<Vec2>& outline, int maxVertices) {
    maxVertices = std::max(3, maxVertices);
    // Tolerances relative to the polygon's size, so tiny and huge outlines behave alike.
    float extent = 0;
    for (Vec2 p : outline)
        if (std::isfinite(p.x) && std::isfinite(p.y)) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    // eps is compared with areas, so it grows with the square of the size: an extent of 10 gives
    // 1e-4. The inner floor keeps it above zero for outlines near the origin.
    float eps = 1e-6f * std::max(extent * extent, 1e-6f);

    std::vector<Vec2> pts = clean(outline, eps);
    if (pts.size() < 3) return {};
    // The ear, convexity and inside tests below read a left turn as convex, which holds only for
    // counter-clockwise points.
    if (signedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());

    std::vector<Piece> pieces;
    Piece whole(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) whole[i] = static_cast<int>(i);
    if (static_cast<int>(pts.size()) <= maxVertices && isConvex(pts, whole, eps)) pieces.push_back(whole);
    else pieces = triangulate(pts, eps);

    // Greedy merging in a fixed order: deterministic for the same outline.
    for (bool merged = true; merged;) {
        // A merge shifts the indices in pieces, so both scans stop and start over after each one.
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                Piece joined = joinAlongSharedEdge(pieces[i], pieces[j]);
                if (joined.empty() || !isConvex(pts, joined, eps)) continue;
                // Straight corners go before the size check: a union of 9 vertices with one of
                // them collinear still fits a limit of 8.
                joined = dropCollinear(pts, std::move(joined), eps);
                if (static_cast<int>(joined.size()) > maxVertices) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<long>(j));
                merged = true;
            }
    }

    std::vector<std::vector<Vec2>> out;
    for (const Piece& piece : pieces) {
        std::vector<Vec2> poly;
        for (int k : piece) poly.push_back(pts[k]);
        out.push_back(std::move(poly));
    }
    return out;
}

}  // namespace douse
