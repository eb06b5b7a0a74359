#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextShaper.h"

namespace douse {

// Rendered text runs as textures: white glyphs with coverage in alpha, tinted by the vertex
// colour, so one texture serves every colour. Keyed by face, pixel size, direction and text.
// Entries not drawn for keepFrames draw passes are dropped (the backend frees a texture when
// its last pointer goes).
class TextCache {
public:
    explicit TextCache(int keepFrames = 30) : keepFrames_(keepFrames) {}

    // The texture for a run; null for empty or blank runs, or when rendering failed.
    TexturePtr get(RenderBackend& backend, const ShapedRun& run, int pixelSize);

    // One line shaped in the face, remembered like the textures: overlays draw the same few
    // labels every frame, and shaping is most of their cost.
    const std::vector<ShapedRun>& shapedLine(std::string_view line, const FontFace& face, int pixelSize);

    void beginFrame();
    void endFrame();  // evicts what has gone unused
    void clear() {
        entries_.clear();
        lines_.clear();
    }
    size_t size() const { return entries_.size(); }
    // Textures created since the cache was made, for tests and benchmarks.
    int64_t renderCount() const { return renders_; }

private:
    struct Entry {
        TexturePtr texture;
        int64_t lastUsed = 0;
    };
    struct LineEntry {
        std::vector<ShapedRun> runs;
        int64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, LineEntry> lines_;
    const RenderBackend* backend_ = nullptr;
    int64_t frame_ = 0;
    int64_t renders_ = 0;
    int keepFrames_;
    std::string key_;
};

// Renders one run to straight-alpha RGBA (white, coverage in alpha); false when it fails.
bool renderRunPixels(const ShapedRun& run, int pixelSize, std::vector<uint8_t>& rgba, int& width, int& height);

}  // namespace douse
