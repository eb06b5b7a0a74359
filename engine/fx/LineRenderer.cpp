/*
 * Rebuilds the line's mesh on each draw: it cleans the points, measures the distance along them,
 * then emits a left and right vertex pair per point and joins neighbouring pairs with triangles.
 * Scratch buffers are members, so draw() must not run twice at once on one object.
 */
#include "engine/fx/LineRenderer.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace douse {
namespace {

Color lerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Vec2 leftNormal(Vec2 from, Vec2 to) {
    Vec2 d = (to - from).normalized();
    return {-d.y, d.x};
}

}  // namespace

void LineRenderer::setPosition(int index, Vec2 p) {
    if (index < 0 || index >= positionCount()) {
        Log::warning("LineRenderer.setPosition: index " + std::to_string(index) + " out of range");
        return;
    }
    positions[index] = p;
}

Vec2 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[index];
}

void LineRenderer::draw(DrawList& list, const WorldToPixels& view) {
    // World points with repeated neighbours dropped: they have no direction to join.
    std::vector<Vec2>& pts = points_;
    pts.clear();
    for (Vec2 p : positions) {
        Vec2 w = useWorldSpace ? p : transform().transformPoint(p);
        // The limit is on squared length, so points within about 0.000001 units of the last kept
        // one are dropped.
        if (pts.empty() || (w - pts.back()).lengthSquared() > 1e-12f) pts.push_back(w);
    }
    bool closed = loop && pts.size() >= 3;
    // A path that already repeats its first point loses the copy here, as the loop adds its own
    // below.
    if (closed && (pts.front() - pts.back()).lengthSquared() <= 1e-12f) pts.pop_back();
    if (pts.size() < 2) return;
    if (closed) pts.push_back(pts.front());  // the strip runs back to the start
    const size_t n = pts.size();

    std::vector<float>& along = along_;
    along.assign(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vec2::distance(pts[i - 1], pts[i]);
    const float total = along.back() > 0 ? along.back() : 1.0f;

    DrawItem& item = list.add(DrawOrder{0, sortingOrder});
    gameObject()->writePath(item.source);
    auto emitPair = [&](Vec2 center, Vec2 offset, Color c) {
        item.vertices.push_back({view.map(center + offset), c, {0, 0}});
        item.vertices.push_back({view.map(center - offset), c, {0, 0}});
    };
    for (size_t i = 0; i < n; ++i) {
        float t = along[i] / total;
        float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
        Color c = lerpColor(startColor, endColor, t);
        bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
        // On a closed line the last point equals the first, so the neighbour before point 0 is n -
        // 2 and the one after the end is 1. Open lines do not use these wrapped values.
        Vec2 prev = i > 0 ? pts[i - 1] : pts[n - 2];
        Vec2 next = i + 1 < n ? pts[i + 1] : pts[1];
        Vec2 nIn = hasPrev ? leftNormal(prev, pts[i]) : leftNormal(pts[i], next);
        Vec2 nOut = hasNext ? leftNormal(pts[i], next) : nIn;
        Vec2 miter = (nIn + nOut).normalized();
        float cosHalf = Vec2::dot(miter, nIn);
        // The mitre is half / cosHalf long: a right-angle corner gives about 1.41 half-widths,
        // while a cosine under 0.25 exceeds the limit of 4. In a U-turn the normals cancel, which
        // the length test catches.
        if (miter.lengthSquared() < 0.5f || cosHalf < 1.0f / kMiterLimit) {
            // Too sharp (or a U-turn): end the incoming segment square and start the next one.
            emitPair(pts[i], nIn * half, c);
            emitPair(pts[i], nOut * half, c);
        } else {
            emitPair(pts[i], miter * (half / cosHalf), c);
        }
    }
    // A strip as triangles: each pair of pairs makes a quad.
    const int pairs = static_cast<int>(item.vertices.size() / 2);
    // Three pairs give quads over vertices 0-3 and 2-5. At a bevel, the quad between the corner's
    // two pairs fills the gap.
    for (int p = 0; p + 1 < pairs; ++p) {
        int a = 2 * p, b = a + 1, c = a + 2, d = a + 3;
        for (int i : {a, b, c, b, d, c}) item.indices.push_back(i);
    }
}

}  // namespace douse
