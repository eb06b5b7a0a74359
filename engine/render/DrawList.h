#pragma once
#include <algorithm>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/DrawItem.h"

namespace douse {

// Maps world units to output pixels for the frame being drawn (the camera's view, laid out for
// the game rectangle and seen across the whole view). Output pixels have their origin at the top left, y down.
struct WorldToPixels {
    Vec2 worldCenter;             // camera position
    float pixelsPerUnit = 100.0f; // output pixels per world unit
    Vec2 outputCenter;            // pixel position of the camera centre
    Vec2 map(Vec2 world) const {
        Vec2 d = world - worldCenter;
        return {outputCenter.x + d.x * pixelsPerUnit, outputCenter.y - d.y * pixelsPerUnit};
    }
};

// Everything drawn in one frame, sorted by DrawOrder before it goes to the backend.
//
// Items are recycled: clear() keeps every item's vertex, index and source storage, and the
// item added at a place in the list gets the storage of the item added at that place the frame
// before. A frame that draws what the last one drew therefore allocates nothing.
class DrawList {
public:
    // A new, empty item at the end of the list to be filled in; valid until the next add.
    DrawItem& add(DrawOrder order, const Texture* texture = nullptr) {
        const size_t place = static_cast<size_t>(next_);
        DrawItem& item = place < spare_.size() ? items_.emplace_back(std::move(spare_[place])) : items_.emplace_back();
        item.vertices.clear();
        item.indices.clear();
        item.source.clear();
        item.order = order;
        item.order.sequence = next_++;
        item.texture = texture;
        item.clipX = item.clipY = item.clipW = item.clipH = 0;
        return item;
    }
    // Adds a finished item (a copy, for code that builds items itself).
    void add(const DrawItem& item) {
        DrawItem& added = add(item.order, item.texture);
        added.vertices = item.vertices;
        added.indices = item.indices;
        added.source = item.source;
        added.clipX = item.clipX, added.clipY = item.clipY, added.clipW = item.clipW, added.clipH = item.clipH;
    }
    // Takes the last item back out (one that turned out to have nothing to draw).
    void dropLast() {
        if (items_.empty()) return;
        keep(std::move(items_.back()));
        items_.pop_back();
        --next_;
    }
    void sort() {
        // Sequences are unique, so this is the stable order by layer and sorting order.
        std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.order.layer != b.order.layer) return a.order.layer < b.order.layer;
            if (a.order.sortingOrder != b.order.sortingOrder) return a.order.sortingOrder < b.order.sortingOrder;
            return a.order.sequence < b.order.sequence;
        });
    }
    void clear() {
        for (DrawItem& item : items_) keep(std::move(item));
        items_.clear();
        next_ = 0;
    }
    const std::vector<DrawItem>& items() const { return items_; }

private:
    // Parks an item's storage at the place it was added at.
    void keep(DrawItem&& item) {
        const size_t place = static_cast<size_t>(item.order.sequence);
        if (place >= spare_.size()) spare_.resize(place + 1);
        spare_[place] = std::move(item);
    }

    std::vector<DrawItem> items_;
    std::vector<DrawItem> spare_;  // by the place they were added at
    int64_t next_ = 0;
};

}  // namespace douse
