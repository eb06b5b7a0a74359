#include "engine/render/FrameMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace douse {
namespace {

template <class T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool isEmpty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }
int64_t area(const PixelRect& r) { return isEmpty(r) ? 0 : int64_t(r.w) * r.h; }

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Two rectangles are drawn as one when that costs at most this many pixels more than apart: a
// pass over the items per rectangle costs about as much as a few thousand pixels.
constexpr int64_t kMergeSlack = 64 * 64;

bool worthMerging(const PixelRect& a, const PixelRect& b) {
    return area(unite(a, b)) <= area(a) + area(b) - area(intersection(a, b)) + kMergeSlack;
}

// Floats beyond what a pixel coordinate can be (NaN included) clamp to the view's far side.
int pixelFloor(float v, int low, int high) {
    if (!(v >= float(low))) return low;
    if (!(v <= float(high))) return high;
    return static_cast<int>(std::floor(v));
}

int pixelCeil(float v, int low, int high) {
    if (!(v >= float(low))) return low;
    if (!(v <= float(high))) return high;
    return static_cast<int>(std::ceil(v));
}

}  // namespace

bool intersects(const PixelRect& a, const PixelRect& b) { return !isEmpty(intersection(a, b)); }

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect drawnBounds(const DrawItem& item, const PixelRect& view) {
    if (item.vertices.empty() || item.indices.empty()) return {view.x, view.y, 0, 0};
    float minX = std::numeric_limits<float>::infinity(), minY = minX;
    float maxX = -minX, maxY = -minX;
    bool finite = true;
    for (const Vertex& v : item.vertices) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) finite = false;
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    PixelRect box = view;  // a vertex far off or not a number: anywhere in the view
    if (finite) {
        const int lowX = view.x - 1, highX = view.x + view.w + 1, lowY = view.y - 1, highY = view.y + view.h + 1;
        const int x0 = pixelFloor(minX, lowX, highX) - 1, x1 = pixelCeil(maxX, lowX, highX) + 1;
        const int y0 = pixelFloor(minY, lowY, highY) - 1, y1 = pixelCeil(maxY, lowY, highY) + 1;
        box = {x0, y0, x1 - x0, y1 - y0};
    }
    if (item.clipW > 0 && item.clipH > 0) {
        // As the backend rounds it: outwards.
        const int lowX = view.x, highX = view.x + view.w, lowY = view.y, highY = view.y + view.h;
        const int x0 = pixelFloor(item.clipX, lowX, highX), y0 = pixelFloor(item.clipY, lowY, highY);
        const int x1 = pixelCeil(item.clipX + item.clipW, lowX, highX);
        const int y1 = pixelCeil(item.clipY + item.clipH, lowY, highY);
        box = intersection(box, {x0, y0, x1 - x0, y1 - y0});
    }
    return intersection(box, view);
}

void addDamage(std::vector<PixelRect>& rects, PixelRect r, int maxRects) {
    if (isEmpty(r)) return;
    // Swallow every rectangle the new one is worth merging with (growing, it may reach more).
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            if (!worthMerging(rects[i], r)) continue;
            r = unite(rects[i], r);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    rects.push_back(r);
    while (static_cast<int>(rects.size()) > std::max(1, maxRects)) {
        size_t bestI = 0, bestJ = 1;
        int64_t bestGrowth = std::numeric_limits<int64_t>::max();
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const int64_t growth = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (growth < bestGrowth) bestGrowth = growth, bestI = i, bestJ = j;
            }
        const PixelRect joined = unite(rects[bestI], rects[bestJ]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestI));
        addDamage(rects, joined, maxRects);
    }
}

// The same picture through the same clip.
bool FrameMemory::sameSource(const DrawItem& now, const Item& then) {
    if (now.texture != then.texture) return false;
    if (now.texture && (now.texture->id != then.textureId || now.texture->version != then.textureVersion)) return false;
    return now.clipX == then.clipX && now.clipY == then.clipY && now.clipW == then.clipW && now.clipH == then.clipH;
}

bool FrameMemory::same(const DrawItem& now, const Item& then) {
    // Bytes, not values: a vertex that changed only from 0 to -0 counts as changed, never the reverse.
    return sameSource(now, then) && sameBytes(now.vertices, then.vertices) && sameBytes(now.indices, then.indices);
}

bool FrameMemory::sameDrawn(const DrawItem& now, const Item& then, const RenderBackend* forms) const {
    if (!sameSource(now, then)) return false;
    if (sameBytes(now.vertices, then.vertices) && sameBytes(now.indices, then.indices)) return true;
    return forms && then.hasForm && forms->drawnForm(now, scratch_) && sameBytes(scratch_, then.form);
}

bool FrameMemory::matches(const std::vector<DrawItem>& items, Color clear, int width, int height) const {
    if (!valid_ || items.size() != count_ || !(clear == clear_) || width != width_ || height != height_) return false;
    for (size_t i = 0; i < count_; ++i) {
        const DrawItem& now = items[i];
        const Item& then = items_[i];
        // The sequence only numbers the items; layer and sorting order decide the drawing.
        if (now.order.layer != then.order.layer || now.order.sortingOrder != then.order.sortingOrder) return false;
        if (!same(now, then)) return false;
    }
    return true;
}

FrameMemory::Change FrameMemory::compare(const std::vector<DrawItem>& items, Color clear, int width, int height,
                                         std::vector<PixelRect>& damage, const RenderBackend* forms) const {
    damage.clear();
    if (!valid_ || !(clear == clear_) || width != width_ || height != height_) return Change::whole;
    // Items the two frames share at their start and at their end draw the same pixels in the
    // same order; only the ones between (gone, new or changed) can make a pixel differ.
    const size_t now = items.size(), then = count_, shorter = std::min(now, then);
    size_t prefix = 0;
    while (prefix < shorter && sameDrawn(items[prefix], items_[prefix], forms)) ++prefix;
    size_t suffix = 0;
    while (suffix < shorter - prefix && sameDrawn(items[now - 1 - suffix], items_[then - 1 - suffix], forms)) ++suffix;
    if (prefix + suffix == now && now == then) return Change::none;

    const PixelRect view = Screen::viewFor(width, height);
    if (now == then) {
        // Item for item: one that is the same in both frames covers the same pixels in its place.
        for (size_t i = prefix; i < now - suffix; ++i) {
            if (sameDrawn(items[i], items_[i], forms)) continue;
            addDamage(damage, items_[i].bounds);
            addDamage(damage, drawnBounds(items[i], view));
        }
    } else {
        for (size_t i = prefix; i < then - suffix; ++i) addDamage(damage, items_[i].bounds);
        for (size_t i = prefix; i < now - suffix; ++i) addDamage(damage, drawnBounds(items[i], view));
    }
    if (damage.empty()) return Change::none;  // only items that draw nowhere changed
    int64_t damaged = 0;
    for (const PixelRect& r : damage) damaged += area(r);
    // Most of the screen: one pass over it is cheaper than several over parts of it.
    if (damaged * 4 >= int64_t(width) * height * 3) {
        damage.clear();
        return Change::whole;
    }
    return Change::some;
}

void FrameMemory::remember(const std::vector<DrawItem>& items, Color clear, int width, int height,
                           const RenderBackend* forms) {
    if (items_.size() < items.size()) items_.resize(items.size());
    const PixelRect view = Screen::viewFor(width, height);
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
        m.bounds = drawnBounds(d, view);
        m.hasForm = forms && forms->drawnForm(d, m.form);
    }
    count_ = items.size();
    clear_ = clear;
    width_ = width;
    height_ = height;
    valid_ = true;
}

}  // namespace douse
