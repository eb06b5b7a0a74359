#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace douse {

// One drawn item as the recording backend kept it: a copy that outlives the textures.
struct RecordedItem {
    std::string texture;  // texture name; empty for plain colour
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::string source;
    DrawOrder order;
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;

    // Average of the vertices (output pixels): the centre of a quad.
    Vec2 center() const;
    // Axis-aligned bounds of the vertices: min and max corner.
    Vec2 minCorner() const;
    Vec2 maxCorner() const;
};

// A backend without SDL that keeps what the last finished frame drew, in order, so tests can
// assert on it. Textures are plain records (ids from 1).
class RecordingBackend : public RenderBackend {
public:
    explicit RecordingBackend(int outputWidth = 1080, int outputHeight = 1920);

    bool keepTexturePixels = false;  // keep a copy of each texture's pixels for texturePixels()

    TexturePtr createTexture(const uint8_t* rgba, int width, int height, std::string name) override;
    bool updateTexture(Texture& texture, const uint8_t* rgba) override;
    int outputWidth() const override { return width_; }
    int outputHeight() const override { return height_; }
    void setOutputSize(int width, int height);
    void beginFrame(Color clear) override;
    void draw(const std::vector<DrawItem>& items) override;
    void endFrame() override;

    // The last finished frame.
    const std::vector<RecordedItem>& items() const { return items_; }
    Color clearColor() const { return clear_; }
    int framesFinished() const { return frames_; }
    int texturesCreated() const { return texturesCreated_; }
    int texturesUpdated() const { return texturesUpdated_; }
    // Items drawn by the object at this path, in drawing order.
    std::vector<const RecordedItem*> itemsFrom(std::string_view source) const;
    // Index in the drawing order of the first item from this source, -1 if none.
    int indexOf(std::string_view source) const;
    // Pixels of a created texture by name (RGBA rows) while keepTexturePixels; empty if unknown.
    const std::vector<uint8_t>& texturePixels(std::string_view name) const;

private:
    void parkPendingFrom(size_t first);

    int width_, height_;
    std::vector<RecordedItem> pending_;
    std::vector<RecordedItem> spare_;  // storage of earlier frames' items
    std::vector<RecordedItem> items_;
    Color clear_ = Color::black();
    Color pendingClear_ = Color::black();
    int frames_ = 0;
    int texturesCreated_ = 0;
    int texturesUpdated_ = 0;
    uint32_t nextId_ = 1;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> pixels_;
};

}  // namespace douse
