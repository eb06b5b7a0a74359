#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/DrawItem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"

namespace douse {

// The output pixels an item can touch: its vertices' box, a pixel wider each way (filtering
// and edge rounding), inside its own clip and the view (nothing is drawn outside it). Empty
// (w or h 0) when it draws nowhere.
PixelRect drawnBounds(const DrawItem& item, const PixelRect& view);
bool intersects(const PixelRect& a, const PixelRect& b);
PixelRect intersection(const PixelRect& a, const PixelRect& b);

// What the last frame on screen was made of: its items (vertices, indices, textures, order,
// clips), clear colour and output size. A frame that matches it exactly would draw the same
// pixels, so it need be neither drawn nor presented; one that differs in a few items need only
// be drawn again where those items were and are. Storage is kept from frame to frame.
class FrameMemory {
public:
    enum class Change { none, some, whole };
    static constexpr int kMaxDamageRects = 8;

    bool matches(const std::vector<DrawItem>& items, Color clear, int width, int height) const;
    // Where the new frame can differ from the one on screen: none; some, in damage (at most
    // kMaxDamageRects rectangles, none overlapping another's box by much); or the whole output.
    // Pixels outside the damage are made by the same items in the same order in both frames.
    // With a backend, items are also compared by what they come to on it (drawnForm).
    Change compare(const std::vector<DrawItem>& items, Color clear, int width, int height,
                   std::vector<PixelRect>& damage, const RenderBackend* forms = nullptr) const;
    void remember(const std::vector<DrawItem>& items, Color clear, int width, int height,
                  const RenderBackend* forms = nullptr);
    // Forgets the frame: the next one never matches (the window was uncovered or resized).
    void forget() { valid_ = false; }

private:
    struct Item {
        DrawOrder order;
        const Texture* texture = nullptr;
        uint32_t textureId = 0;  // a freed texture's address can come back for a new one
        uint64_t textureVersion = 0;  // pixels replaced in place (a video's pictures)
        float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        PixelRect bounds;
        std::vector<uint8_t> form;
        bool hasForm = false;
    };
    static bool sameSource(const DrawItem& now, const Item& then);
    static bool same(const DrawItem& now, const Item& then);
    bool sameDrawn(const DrawItem& now, const Item& then, const RenderBackend* forms) const;
    mutable std::vector<uint8_t> scratch_;

    std::vector<Item> items_;
    size_t count_ = 0;
    Color clear_;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
};

// Adds a rectangle to a short list of damage rectangles: merged with any it overlaps or nearly
// touches, and the list kept to at most maxRects by merging the pair that grows least.
void addDamage(std::vector<PixelRect>& rects, PixelRect r, int maxRects = FrameMemory::kMaxDamageRects);

}  // namespace douse
