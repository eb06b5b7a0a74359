#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/UiGeometry.h"

namespace douse {

class TextCache;

// What a graphic needs to turn itself into draw items: where its local canvas units land in
// output pixels, the inherited alpha and clip, and the canvas order it draws at.
struct UiDrawContext {
    DrawList* list = nullptr;
    RenderBackend* backend = nullptr;
    TextCache* texts = nullptr;
    UiMatrix matrix;          // local canvas units -> output pixels
    UiRect rect;              // the object's rect, local canvas units
    float scaleFactor = 1.0f; // output pixels per canvas unit
    float alpha = 1.0f;       // product of the canvas groups above
    int sortingOrder = 0;
    UiClip clip;
    std::string source;
};

// Triangles in local canvas units, mapped to pixels as they are added.
class UiMesh {
public:
    explicit UiMesh(const UiMatrix& toPixels) : matrix_(toPixels) {}

    int addVertex(Vec2 local, Vec2 uv, Color color) {
        vertices_.push_back({matrix_.apply(local), color, uv});
        return static_cast<int>(vertices_.size()) - 1;
    }
    void addTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    // A rectangle from min (lower left) to max in canvas space; uvMin is the texture region's
    // top-left corner and uvMax its bottom-right (texture v grows downwards).
    void addQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
        int v0 = addVertex(min, {uvMin.x, uvMax.y}, color);
        int v1 = addVertex({max.x, min.y}, {uvMax.x, uvMax.y}, color);
        int v2 = addVertex(max, {uvMax.x, uvMin.y}, color);
        int v3 = addVertex({min.x, max.y}, {uvMin.x, uvMin.y}, color);
        addTriangle(v0, v1, v2);
        addTriangle(v0, v2, v3);
    }
    bool empty() const { return indices_.empty(); }

    // Hands the triangles to the draw list as one item.
    void submit(UiDrawContext& ctx, const Texture* texture) {
        if (empty() || !ctx.list) return;
        DrawItem item;
        item.order.layer = 1;
        item.order.sortingOrder = ctx.sortingOrder;
        item.texture = texture;
        item.vertices = std::move(vertices_);
        item.indices = std::move(indices_);
        item.source = ctx.source;
        if (ctx.clip.active) {
            item.clipX = ctx.clip.x;
            item.clipY = ctx.clip.y;
            item.clipW = ctx.clip.width;
            item.clipH = ctx.clip.height;
        }
        ctx.list->add(std::move(item));
        vertices_.clear();
        indices_.clear();
    }

private:
    UiMatrix matrix_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace douse
