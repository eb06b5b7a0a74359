#include "engine/render/FrameMemory.h"

#include <cstring>

namespace douse {
namespace {

template <class T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

bool FrameMemory::matches(const std::vector<DrawItem>& items, Color clear, int width, int height) const {
    if (!valid_ || items.size() != count_ || !(clear == clear_) || width != width_ || height != height_) return false;
    for (size_t i = 0; i < count_; ++i) {
        const DrawItem& now = items[i];
        const Item& then = items_[i];
        // The sequence only numbers the items; layer and sorting order decide the drawing.
        if (now.order.layer != then.order.layer || now.order.sortingOrder != then.order.sortingOrder) return false;
        if (now.texture != then.texture) return false;
        if (now.texture && (now.texture->id != then.textureId || now.texture->version != then.textureVersion)) return false;
        if (now.clipX != then.clipX || now.clipY != then.clipY || now.clipW != then.clipW || now.clipH != then.clipH)
            return false;
        // Bytes, not values: a vertex that changed only from 0 to -0 counts as changed, never the reverse.
        if (!sameBytes(now.vertices, then.vertices) || !sameBytes(now.indices, then.indices)) return false;
    }
    return true;
}

void FrameMemory::remember(const std::vector<DrawItem>& items, Color clear, int width, int height) {
    if (items_.size() < items.size()) items_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& d = items[i];
        Item& m = items_[i];
        m.order = d.order;
        m.texture = d.texture;
        m.textureId = d.texture ? d.texture->id : 0;
        m.textureVersion = d.texture ? d.texture->version : 0;
        m.clipX = d.clipX, m.clipY = d.clipY, m.clipW = d.clipW, m.clipH = d.clipH;
        m.vertices.assign(d.vertices.begin(), d.vertices.end());
        m.indices.assign(d.indices.begin(), d.indices.end());
    }
    count_ = items.size();
    clear_ = clear;
    width_ = width;
    height_ = height;
    valid_ = true;
}

}  // namespace douse
