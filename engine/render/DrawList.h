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
class DrawList {
public:
    void add(DrawItem item) {
        item.order.sequence = next_++;
        items_.push_back(std::move(item));
    }
    void sort() {
        std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.order.layer != b.order.layer) return a.order.layer < b.order.layer;
            if (a.order.sortingOrder != b.order.sortingOrder) return a.order.sortingOrder < b.order.sortingOrder;
            return a.order.sequence < b.order.sequence;
        });
    }
    void clear() {
        items_.clear();
        next_ = 0;
    }
    const std::vector<DrawItem>& items() const { return items_; }

private:
    std::vector<DrawItem> items_;
    int64_t next_ = 0;
};

}  // namespace douse
