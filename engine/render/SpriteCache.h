#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/RuntimeSystem.h"

namespace douse {

class PictureDecoder;
struct DecodedPicture;

// Loads sprites from PNG files under the resources root and keeps them by path, so every
// renderer naming "Art/drop" shares one texture. Loading "Art/drop" reads
// "<root>/Art/drop.png"; an optional "<root>/Art/drop.sprite.json" beside it sets
// {"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [left, bottom, right, top]}.
// A missing or broken file logs a warning and gives a null sprite; it is not retried.
class SpriteCache : public RuntimeSystem {
public:
    SpriteCache(RenderBackend& backend, std::string resourcesRoot);
    ~SpriteCache() override;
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

    // Decoding ahead (on a thread of its own): a scene about to be loaded and the pictures it
    // names, then any more pictures the game knows it will show. load() then only makes the
    // texture; a picture not decoded yet is decoded by load() as before.
    void decodeSceneAhead(const std::string& sceneName);
    void decodeAhead(const std::vector<std::string>& paths);
    // Makes textures of pictures decoded ahead, for at most about budgetSeconds (but at least one
    // band of rows when any picture is ready), so that the frame that loads the scene finds them
    // made. A big picture is filled in bands of about kUploadBandBytes over as many calls as it
    // takes; it is only a texture of the cache once whole (asking for it finishes it at once).
    void makeTexturesAhead(double budgetSeconds);
    static constexpr size_t kUploadBandBytes = 256u << 10;
    // Waits until the pictures asked for ahead are decoded (tests and benchmarks).
    void waitForDecodingAhead();
    // As a system of the frame loop: a few textures ahead at the end of every frame.
    void endFrame() override { makeTexturesAhead(kTexturesAheadSecondsPerFrame); }
    static constexpr double kTexturesAheadSecondsPerFrame = 0.002;

    RenderBackend& backend() { return backend_; }
    const std::string& resourcesRoot() const { return root_; }

private:
    struct PendingUpload;
    void startUpload(std::string path, DecodedPicture&& picture);
    void fillPendingBand();

    RenderBackend& backend_;
    std::string root_;
    std::unordered_map<std::string, SpritePtr> sprites_;
    std::string lookupKey_;
    std::unordered_map<std::string, TexturePtr> textures_;
    TexturePtr white_;
    SpritePtr whiteSprite_;
    std::unique_ptr<PictureDecoder> decoder_;  // made at the first decode ahead
    std::unique_ptr<PendingUpload> pending_;   // a big picture being filled band by band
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
// The same without a log line (safe on any thread): what went wrong goes to problem.
bool decodePngPixels(const std::filesystem::path& file, std::vector<uint8_t>& rgba, int& width, int& height,
                     std::string* problem = nullptr);

}  // namespace douse
