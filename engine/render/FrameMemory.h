#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/DrawItem.h"

namespace douse {

// What the last frame on screen was made of: its items (vertices, indices, textures, order,
// clips), clear colour and output size. A frame that matches it exactly would draw the same
// pixels, so it need be neither drawn nor presented. Storage is kept from frame to frame.
class FrameMemory {
public:
    bool matches(const std::vector<DrawItem>& items, Color clear, int width, int height) const;
    void remember(const std::vector<DrawItem>& items, Color clear, int width, int height);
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
    };

    std::vector<Item> items_;
    size_t count_ = 0;
    Color clear_;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
};

}  // namespace douse
