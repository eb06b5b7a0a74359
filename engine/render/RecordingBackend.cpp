/*
 * Stands in for a screen by copying each drawn item into memory, where it can be looked up by
 * source. A frame runs beginFrame, draw (repeated calls append), then endFrame; until endFrame
 * swaps the pending list in, queries still answer from the frame before. Textures are plain
 * records with an id and a version, their pixels copied only while keepTexturePixels is set.
 */
#include "engine/render/RecordingBackend.h"

#include <algorithm>
#include <limits>

namespace douse {

Vec2 RecordedItem::center() const {
    // The mean of the vertices, not the middle of their box: x values 0, 0 and 9 give 3, not 4.5.
    Vec2 sum;
    for (const Vertex& v : vertices) sum += v.position;
    return vertices.empty() ? sum : sum / static_cast<float>(vertices.size());
}

Vec2 RecordedItem::minCorner() const {
    Vec2 m{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    for (const Vertex& v : vertices) m = {std::min(m.x, v.position.x), std::min(m.y, v.position.y)};
    return vertices.empty() ? Vec2{} : m;
}

Vec2 RecordedItem::maxCorner() const {
    // lowest(), since min() is the smallest positive float and would beat negative coordinates.
    Vec2 m{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vertex& v : vertices) m = {std::max(m.x, v.position.x), std::max(m.y, v.position.y)};
    return vertices.empty() ? Vec2{} : m;
}

RecordingBackend::RecordingBackend(int outputWidth, int outputHeight) : width_(outputWidth), height_(outputHeight) {}

void RecordingBackend::setOutputSize(int width, int height) {
    width_ = width;
    height_ = height;
}

TexturePtr RecordingBackend::createTexture(const uint8_t* rgba, int width, int height, std::string name) {
    ++texturesCreated_;
    auto texture = std::make_shared<Texture>();
    texture->id = nextId_++;
    texture->width = width;
    texture->height = height;
    texture->name = name;
    if (keepTexturePixels) {
        std::vector<uint8_t> copy;
        // Null pixels or an empty size still leave an entry under the name, with no bytes.
        if (rgba && width > 0 && height > 0) copy.assign(rgba, rgba + size_t(width) * height * 4);
        pixels_.emplace_back(std::move(name), std::move(copy));
    }
    return texture;
}

bool RecordingBackend::updateTexture(Texture& texture, const uint8_t* rgba) {
    if (!rgba) return false;
    ++texturesUpdated_;
    // The id stays the same, so the version is what tells FrameMemory that the pixels changed.
    ++texture.version;
    if (keepTexturePixels)
        for (auto it = pixels_.rbegin(); it != pixels_.rend(); ++it)
            if (it->first == texture.name) {
                it->second.assign(rgba, rgba + size_t(texture.width) * texture.height * 4);
                break;
            }
    return true;
}

// Recorded items are overwritten in place and parked rather than destroyed, so that
// recording a frame like the last one allocates nothing.
void RecordingBackend::beginFrame(Color clear) {
    // Clears out a frame that was begun but not ended.
    parkPendingFrom(0);
    pendingClear_ = clear;
}

void RecordingBackend::draw(const std::vector<DrawItem>& items) {
    for (const DrawItem& d : items) {
        if (spare_.empty()) spare_.emplace_back();
        RecordedItem& r = pending_.emplace_back(std::move(spare_.back()));
        spare_.pop_back();
        if (d.texture) r.texture.assign(d.texture->name);
        else r.texture.clear();
        r.vertices.assign(d.vertices.begin(), d.vertices.end());
        r.indices.assign(d.indices.begin(), d.indices.end());
        r.source.assign(d.source);
        r.order = d.order;
        r.clipX = d.clipX, r.clipY = d.clipY, r.clipW = d.clipW, r.clipH = d.clipH;
    }
}

void RecordingBackend::endFrame() {
    // After the swap pending_ holds the previous frame, which is then parked; pointers from
    // itemsFrom last only until here.
    std::swap(items_, pending_);
    parkPendingFrom(0);
    clear_ = pendingClear_;
    ++frames_;
}

// Parks from the back, so items A, B, C go in as C, B, A and the next draw takes A's storage
// first.
void RecordingBackend::parkPendingFrom(size_t first) {
    while (pending_.size() > first) {
        spare_.push_back(std::move(pending_.back()));
        pending_.pop_back();
    }
}

std::vector<const RecordedItem*> RecordingBackend::itemsFrom(std::string_view source) const {
    std::vector<const RecordedItem*> out;
    for (const auto& item : items_)
        if (item.source == source) out.push_back(&item);
    return out;
}

int RecordingBackend::indexOf(std::string_view source) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].source == source) return static_cast<int>(i);
    return -1;
}

// Searches from the newest entry, so a reused name gives the latest texture's pixels.
const std::vector<uint8_t>& RecordingBackend::texturePixels(std::string_view name) const {
    static const std::vector<uint8_t> none;
    for (auto it = pixels_.rbegin(); it != pixels_.rend(); ++it)
        if (it->first == name) return it->second;
    return none;
}

}  // namespace douse
