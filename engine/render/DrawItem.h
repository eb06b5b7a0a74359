#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace douse {

// One vertex in output pixels (origin top left, y down), with texture coordinates in [0, 1].
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// Where an item sits in the drawing order: the world first (by sorting order), then the UI
// canvases by their sorting order; inside one bucket, items keep the order they were added.
struct DrawOrder {
    int layer = 0;         // 0: world; 1: screen-space UI; ads and overlays above
    int sortingOrder = 0;  // sprite sorting order, or the canvas sorting order for UI
    int64_t sequence = 0;  // set by the draw list: submission order
};

// Triangles with one texture (or none: plain colour), already in output pixels. Every sprite,
// line, particle, image and text ends up as one of these.
struct DrawItem {
    DrawOrder order;
    const Texture* texture = nullptr;
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle
    std::string source;        // the object path that drew it, for tests and debugging
    // Optional clip rectangle in output pixels (scroll viewports); width 0 means none.
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

}  // namespace douse
