#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"

namespace douse {

// Loads sprites from PNG files under the resources root and keeps them by path, so every
// renderer naming "Art/drop" shares one texture. Loading "Art/drop" reads
// "<root>/Art/drop.png"; an optional "<root>/Art/drop.sprite.json" beside it sets
// {"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [left, bottom, right, top]}.
// A missing or broken file logs a warning and gives a null sprite; it is not retried.
class SpriteCache {
public:
    SpriteCache(RenderBackend& backend, std::string resourcesRoot);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The cache scene files resolve sprite paths with: the most recently constructed one.
    static SpriteCache* current();

    SpritePtr load(const std::string& path);
    // A texture by path (the whole PNG), cached with the sprites.
    TexturePtr loadTexture(const std::string& path);
    // A 1x1 white texture and a sprite over it (1 world unit square): solid fills.
    TexturePtr whiteTexture();
    SpritePtr whiteSprite();
    // Registers a sprite under a path, e.g. one cut from an atlas with spriteFromTexture.
    void put(const std::string& path, SpritePtr sprite);
    void clear();

    RenderBackend& backend() { return backend_; }
    const std::string& resourcesRoot() const { return root_; }

private:
    RenderBackend& backend_;
    std::string root_;
    std::unordered_map<std::string, SpritePtr> sprites_;
    std::unordered_map<std::string, TexturePtr> textures_;
    TexturePtr white_;
    SpritePtr whiteSprite_;
    SpriteCache* previous_ = nullptr;
};

// A sprite over a rectangle of a texture (texture pixels, origin top left). A rectangle that
// leaves the texture is clipped to it, with a warning.
SpritePtr spriteFromTexture(TexturePtr texture, float x, float y, float width, float height,
                            Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f, std::string name = {});
// The whole texture as a sprite.
SpritePtr spriteFromTexture(TexturePtr texture, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

// A sprite's import settings (the ".sprite.json" beside its PNG: pixelsPerUnit, pivot, border)
// onto sprite. A value out of its range, or a text that is no JSON object, keeps the default
// with a warning naming file.
void applySpriteSettings(std::string_view text, const std::string& file, Sprite& sprite);

// Reads a PNG into straight-alpha RGBA rows (top first). False (and a warning) on failure.
bool loadPngPixels(const std::string& file, std::vector<uint8_t>& rgba, int& width, int& height);

}  // namespace douse
