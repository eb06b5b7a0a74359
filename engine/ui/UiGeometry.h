#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Vec2.h"

namespace douse {

// An axis-aligned rectangle: x, y is its lower-left corner (y up, canvas units).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

// A 2D affine map p' = (a x + c y + tx, b x + d y + ty). UI objects carry one from their local
// canvas units to output pixels.
struct UiMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (m1 * m2).apply(p) == m1.apply(m2.apply(p))
    UiMatrix operator*(const UiMatrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    // The inverse map; a degenerate matrix (zero scale) gives the identity and false.
    bool inverse(UiMatrix& out) const {
        float det = determinant();
        if (det == 0.0f) {
            out = {};
            return false;
        }
        float inv = 1.0f / det;
        out = {d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }

    static UiMatrix translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static UiMatrix scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise in a y-up space.
    static UiMatrix rotation(float degrees) {
        float r = degrees * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

// A clip rectangle in output pixels (top-left origin). Inactive means no clipping.
struct UiClip {
    bool active = false;
    float x = 0, y = 0, width = 0, height = 0;

    UiClip intersect(const UiClip& o) const {
        if (!active) return o;
        if (!o.active) return *this;
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
        return {true, x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool isEmpty() const { return active && (width <= 0 || height <= 0); }
    bool contains(Vec2 pixel) const {
        return !active || (pixel.x >= x && pixel.x <= x + width && pixel.y >= y && pixel.y <= y + height);
    }
};

// The nine anchor points text and layout groups align to.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// 0 left, 0.5 centre, 1 right.
inline float anchorHorizontal(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom (measured downwards from the top).
inline float anchorVerticalFromTop(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace douse
