#pragma once
#include <string>
#include <string_view>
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
    std::string_view source;  // the object's path
};

// Triangles in local canvas units, mapped to pixels as they are added, straight into one item
// of the context's draw list: the item is added at the first vertex and taken out again when no
// triangle came of it. One mesh at a time per list.
class UiMesh {
public:
    UiMesh(UiDrawContext& ctx, const Texture* texture) : ctx_(ctx), texture_(texture), matrix_(ctx.matrix) {}
    ~UiMesh() { submit(); }
    UiMesh(const UiMesh&) = delete;
    UiMesh& operator=(const UiMesh&) = delete;

    int addVertex(Vec2 local, Vec2 uv, Color color) {
        std::vector<Vertex>& vertices = item().vertices;
        vertices.push_back({matrix_.apply(local), color, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void addTriangle(int a, int b, int c) { item().indices.insert(item().indices.end(), {a, b, c}); }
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
    bool empty() const { return !item_ || item_->indices.empty(); }
    // Where local canvas units land in output pixels.
    const UiMatrix& matrix() const { return matrix_; }

    // Finishes the item (the destructor does too).
    void submit() {
        if (!item_) return;
        if (item_->indices.empty()) list().dropLast();
        item_ = nullptr;
    }

private:
    DrawList& list() { return ctx_.list ? *ctx_.list : scratch_; }
    DrawItem& item() {
        if (!item_) {
            item_ = &list().add(DrawOrder{1, ctx_.sortingOrder}, texture_);
            item_->source.assign(ctx_.source);
            if (ctx_.clip.active) {
                item_->clipX = ctx_.clip.x;
                item_->clipY = ctx_.clip.y;
                item_->clipW = ctx_.clip.width;
                item_->clipH = ctx_.clip.height;
            }
        }
        return *item_;
    }

    UiDrawContext& ctx_;
    const Texture* texture_;
    UiMatrix matrix_;
    DrawItem* item_ = nullptr;
    DrawList scratch_;  // where the triangles go when the context has no list
};

}  // namespace douse
