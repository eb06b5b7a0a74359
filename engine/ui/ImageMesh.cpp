/*
 * Turns a rect, a sprite region and a colour into quads and triangles appended to a UiMesh, with
 * one builder per way of drawing an image. The builders keep no state between calls. Positions are
 * y up, and texture coordinates come from SpriteUv::at, which takes fractions measured from the
 * sprite's lower-left corner. Some builders hand over to others: a bordered fill is a sliced draw
 * over a smaller rect, while tiling and the radial fill fall back to one stretched quad in their
 * limit cases. The sliced path also reads the mesh's current matrix, so that matrix must be set
 * before building.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Image.h"

namespace douse {

SpriteUv SpriteUv::of(const Sprite* s) {
    // Without a usable texture size the division below has no meaning, so the default 0..1 region
    // is returned.
    if (!s || !s->texture || s->texture->width <= 0 || s->texture->height <= 0) return {};
    float tw = float(s->texture->width), th = float(s->texture->height);
    return {s->x / tw, s->y / th, (s->x + s->width) / tw, (s->y + s->height) / th};
}

namespace {

// A rect with no width or height yields fraction 0 on that axis instead of dividing by zero.
Vec2 fractionIn(const UiRect& r, Vec2 p) {
    return {r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? (p.y - r.y) / r.height : 0};
}

// At 200 pixels per unit a sprite pixel covers 100 / 200 = 0.5 canvas units. A zero or negative
// density counts as one unit per pixel.
float canvasUnitsPerSpritePixel(const Sprite& s) {
    return s.pixelsPerUnit > 0 ? Image::kReferencePixelsPerUnit / s.pixelsPerUnit : 1.0f;
}

// Moves the slice edges (local canvas units) onto whole output pixels. Neighbouring slices then
// meet on a pixel boundary: at a fractional scale the renderer rounds each slice's quad on its
// own, and edges between pixels leave hairline gaps or overlaps. Rounding keeps which pixel
// centres an edge covers, so nothing moves by more than the seam. A rotated or sheared canvas
// has no pixel grid to meet and is left alone.
void snapToOutputPixels(float (&xs)[4], float (&ys)[4], const UiMatrix& m) {
    if (m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0) return;
    // Each edge goes to output pixels, is rounded there and comes back: with a = 1.5 and tx = 0, x
    // = 3 lands on 4.5, rounds to 5 and returns as 3.33. The zero checks above protect these
    // divisions.
    for (float& x : xs) x = (std::round(m.a * x + m.tx) - m.tx) / m.a;
    for (float& y : ys) y = (std::round(m.d * y + m.ty) - m.ty) / m.d;
}

}  // namespace

void buildSimple(UiMesh& mesh, const UiRect& r, const SpriteUv& uv, Color color) {
    // The corner positions run from lower left to upper right, but the uv pair runs from the
    // region's top left to its bottom right, hence fy 1 first and 0 second. The other quads here
    // follow the same convention.
    mesh.addQuad(r.min(), r.max(), uv.at(0, 1), uv.at(1, 0), color);
}

void buildSliced(UiMesh& mesh, const UiRect& r, const Sprite& s, Color color) {
    SpriteUv uv = SpriteUv::of(&s);
    float k = canvasUnitsPerSpritePixel(s);
    float left = s.borderLeft * k, right = s.borderRight * k;
    float bottom = s.borderBottom * k, top = s.borderTop * k;
    // A rect smaller than its borders shrinks them evenly rather than folding over.
    if (left + right > r.width && left + right > 0) {
        // Borders of 20 and 40 in a rect 30 wide get f = 0.5 and become 10 and 20, so the two
        // inner edges meet and the middle column vanishes.
        float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    snapToOutputPixels(xs, ys, mesh.matrix());
    float w = s.width > 0 ? s.width : 1, h = s.height > 0 ? s.height : 1;
    // The texture fractions use the unshrunk borders in sprite pixels, so a shrunk corner shows
    // its whole picture squeezed rather than cropped.
    float fx[4] = {0, s.borderLeft / w, 1 - s.borderRight / w, 1};
    float fy[4] = {0, s.borderBottom / h, 1 - s.borderTop / h, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips slices with no area: a side without a border, a middle closed up by shrinking,
            // or edges that snapped to the same pixel.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.addQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, uv.at(fx[i], fy[j + 1]), uv.at(fx[i + 1], fy[j]),
                         color);
        }
}

void buildTiled(UiMesh& mesh, const UiRect& r, const Sprite& s, Color color) {
    SpriteUv uv = SpriteUv::of(&s);
    float k = canvasUnitsPerSpritePixel(s);
    float tileW = s.width * k, tileH = s.height * k;
    if (tileW <= 0 || tileH <= 0) return buildSimple(mesh, r, uv, color);
    // Guard against a tiny sprite over a huge rect.
    constexpr int kMaxTiles = 4096;
    // Counted in double: a count past int's range (a huge rect, a tiny tile) converts badly.
    const double across = std::ceil(double(r.width) / tileW), down = std::ceil(double(r.height) / tileH);
    // Written as a negated comparison so that a NaN product also takes the single-quad fallback.
    // The int conversion has to wait until after this test.
    if (!(across * down <= kMaxTiles)) return buildSimple(mesh, r, uv, color);
    const int nx = int(across), ny = int(down);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            Vec2 min{r.x + i * tileW, r.y + j * tileH};
            // The last column and row are cut at the rect's edge and their uv is cut to match.
            // Tiles 40 wide over a width of 100 give three columns, the third running from 80 to
            // 100 with fx = 0.5. A cut tile keeps the left and bottom of the sprite.
            Vec2 max{std::min(min.x + tileW, r.x + r.width), std::min(min.y + tileH, r.y + r.height)};
            float fx = (max.x - min.x) / tileW, fy = (max.y - min.y) / tileH;
            mesh.addQuad(min, max, uv.at(0, fy), uv.at(fx, 0), color);
        }
}

void buildFilledLinear(UiMesh& mesh, const UiRect& r, const SpriteUv& uv, Color color, bool vertical,
                       bool fromFarEnd, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    // The filled span as fractions of the rect: an amount of 0.25 covers 0 to 0.25, or 0.75 to 1
    // from the far end. The same fractions cut the uv, so the picture is revealed in place and not
    // squeezed.
    float f0 = fromFarEnd ? 1 - amount : 0, f1 = fromFarEnd ? 1 : amount;
    Vec2 min = r.min(), max = r.max();
    Vec2 uvMin, uvMax;
    if (vertical) {
        min.y = r.y + r.height * f0;
        max.y = r.y + r.height * f1;
        uvMin = uv.at(0, f1);
        uvMax = uv.at(1, f0);
    } else {
        min.x = r.x + r.width * f0;
        max.x = r.x + r.width * f1;
        uvMin = uv.at(f0, 1);
        uvMax = uv.at(f1, 0);
    }
    mesh.addQuad(min, max, uvMin, uvMax, color);
}

void buildFilledSliced(UiMesh& mesh, const UiRect& r, const Sprite& s, Color color, bool vertical, bool fromFarEnd,
                       float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    UiRect part = r;
    if (vertical) {
        part.height = r.height * amount;
        // The far edge stays fixed: a rect 200 high at amount 0.25 keeps a part 50 high that
        // starts 150 above its bottom.
        if (fromFarEnd) part.y = r.y + r.height - part.height;
    } else {
        part.width = r.width * amount;
        if (fromFarEnd) part.x = r.x + r.width - part.width;
    }
    buildSliced(mesh, part, s, color);
}

// Builds a triangle fan around the centre whose rim follows the rect's outline from the start
// angle through the sweep. For a square with origin 0, clockwise, amount 0.25, the start is -90
// degrees and the sweep 90. The rim gets the bottom midpoint, the lower-left corner at 45 and the
// left midpoint at 90, which makes two triangles.
void buildFilledRadial(UiMesh& mesh, const UiRect& r, const SpriteUv& uv, Color color, int origin,
                       bool clockwise, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
    // At a full turn the start and end rays coincide, so the plain quad replaces the fan.
    if (amount >= 1) return buildSimple(mesh, r, uv, color);
    Vec2 c = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
    float start = kOriginAngle[std::clamp(origin, 0, 3)];
    float sweep = amount * 360.0f;
    float dir = clockwise ? -1.0f : 1.0f;
    // The point where a ray from the centre at this angle leaves the rect.
    auto edgePoint = [&](float degrees) {
        Vec2 d{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
        // A ray almost parallel to an axis never reaches the sides across it, so that distance
        // becomes huge and the other one wins the min.
        float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f;
        float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    std::vector<std::pair<float, Vec2>> boundary{{0.0f, edgePoint(start)}};
    Vec2 corners[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    for (Vec2 corner : corners) {
        float angle = std::atan2(corner.y - c.y, corner.x - c.x) * kRadToDeg;
        // Degrees from the start in the fill's direction. The difference can be as low as -360 and
        // fmod keeps the sign of its input, so 720 is added first to keep the result within 0 to
        // 360.
        float along = std::fmod((angle - start) * dir + 720.0f, 360.0f);
        // The strict comparisons leave out a corner lying on the start or end ray, since that
        // point is already in the list.
        if (along > 0 && along < sweep) boundary.push_back({along, corner});
    }
    boundary.push_back({sweep, edgePoint(start + dir * sweep)});
    // Corners were gathered in a fixed order, not in sweep order; unsorted, the fan's triangles
    // would overlap.
    std::sort(boundary.begin(), boundary.end(), [](auto& a, auto& b) { return a.first < b.first; });
    auto uvOf = [&](Vec2 p) {
        Vec2 f = fractionIn(r, p);
        return uv.at(f.x, f.y);
    };
    int centre = mesh.addVertex(c, uvOf(c), color);
    int previous = mesh.addVertex(boundary[0].second, uvOf(boundary[0].second), color);
    for (size_t i = 1; i < boundary.size(); ++i) {
        int next = mesh.addVertex(boundary[i].second, uvOf(boundary[i].second), color);
        mesh.addTriangle(centre, previous, next);
        previous = next;
    }
}

}  // namespace douse
