#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LocalToPixels.h"
#include "engine/scene/GameObject.h"

namespace douse {
namespace {

// One run along an axis: local units [from, to) showing sprite pixels [texFrom, texTo),
// both measured from the sprite rectangle's low edge (left, or bottom).
struct Segment {
    float from, to;
    float texFrom, texTo;
};

struct AxisSpec {
    float native;        // rectangle length, texture pixels
    float borderLow;     // texture pixels
    float borderHigh;
    float pixelsPerUnit;
    float length;        // drawn length, local units
};

void addSegment(std::vector<Segment>& out, float from, float to, float texFrom, float texTo) {
    if (to - from > 1e-6f) out.push_back({from, to, texFrom, texTo});
}

// Into out, which keeps its storage from call to call.
void axisSegments(SpriteDrawMode mode, const AxisSpec& a, std::vector<Segment>& out) {
    out.clear();
    if (mode == SpriteDrawMode::Simple) {
        addSegment(out, 0, a.length, 0, a.native);
        return;
    }
    float low = a.borderLow / a.pixelsPerUnit, high = a.borderHigh / a.pixelsPerUnit;
    // Borders larger than the drawn size shrink together, as nothing is left in the middle.
    if (low + high > a.length && low + high > 0) {
        float k = a.length / (low + high);
        low *= k;
        high *= k;
    }
    float midTexFrom = a.borderLow, midTexTo = a.native - a.borderHigh;
    addSegment(out, 0, low, 0, a.borderLow);
    float midFrom = low, midTo = a.length - high;
    float tile = (midTexTo - midTexFrom) / a.pixelsPerUnit;
    if (mode == SpriteDrawMode::Sliced || tile <= 1e-6f) {
        addSegment(out, midFrom, midTo, midTexFrom, midTexTo);
    } else {
        float span = midTo - midFrom;
        if (span / tile > SpriteRenderer::kMaxTilesPerAxis) tile = span / SpriteRenderer::kMaxTilesPerAxis;
        for (float at = midFrom; at < midTo - 1e-6f; at += tile) {
            float end = std::min(at + tile, midTo);
            float used = (end - at) / tile;  // the last tile is cut, not squeezed
            addSegment(out, at, end, midTexFrom, midTexFrom + used * (midTexTo - midTexFrom));
        }
    }
    addSegment(out, a.length - high, a.length, midTexTo, a.native);
}

}  // namespace

Vec2 SpriteRenderer::drawnSize() const {
    if (!sprite) return {};
    if (drawMode == SpriteDrawMode::Simple) return sprite->sizeInUnits();
    return {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
}

void SpriteRenderer::draw(DrawList& list, const WorldToPixels& view) {
    if (!sprite || !sprite->texture || sprite->width <= 0 || sprite->height <= 0) return;
    const Sprite& s = *sprite;
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.0f;
    const Vec2 drawn = drawnSize();
    // Two runs at most unless sliced or tiled; the storage is shared by every sprite drawn.
    static thread_local std::vector<Segment> xs, ys;
    axisSegments(drawMode, {s.width, s.borderLeft, s.borderRight, ppu, drawn.x}, xs);
    axisSegments(drawMode, {s.height, s.borderBottom, s.borderTop, ppu, drawn.y}, ys);
    if (xs.empty() || ys.empty()) return;

    const float texW = static_cast<float>(std::max(s.texture->width, 1));
    const float texH = static_cast<float>(std::max(s.texture->height, 1));
    const Vec2 offset{-s.pivot.x * drawn.x, -s.pivot.y * drawn.y};
    const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    const LocalToPixels toPixels = LocalToPixels::of(transform(), view);

    DrawItem& item = list.add(DrawOrder{0, sortingOrder}, s.texture.get());
    gameObject()->writePath(item.source);
    for (const Segment& y : ys) {
        // Texture rows grow downwards; local y grows upwards from the rectangle's bottom.
        float v0 = (s.y + s.height - y.texFrom) / texH, v1 = (s.y + s.height - y.texTo) / texH;
        for (const Segment& x : xs) {
            float u0 = (s.x + x.texFrom) / texW, u1 = (s.x + x.texTo) / texW;
            int base = static_cast<int>(item.vertices.size());
            auto corner = [&](float lx, float ly, float u, float v) {
                Vec2 local{sx * (lx + offset.x), sy * (ly + offset.y)};
                item.vertices.push_back({toPixels.map(local), color, {u, v}});
            };
            corner(x.from, y.from, u0, v0);  // bottom left
            corner(x.to, y.from, u1, v0);    // bottom right
            corner(x.to, y.to, u1, v1);      // top right
            corner(x.from, y.to, u0, v1);    // top left
            for (int i : {0, 1, 2, 0, 2, 3}) item.indices.push_back(base + i);
        }
    }
}

}  // namespace douse
