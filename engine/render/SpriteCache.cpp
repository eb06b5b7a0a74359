/*
 * Turns image paths into shared textures and sprites, from PNG files or from pictures a background
 * decoder has ready. load() looks in the sprite map, then asks loadTexture(), which looks in the
 * texture map, finishes a half-filled upload of that path, takes a picture decoded ahead or reads
 * the file itself. Between loads, makeTexturesAhead() moves decoded pictures into the same texture
 * map within a time budget, large ones band by band through a single pending upload. The maps and
 * that upload have no lock, so calls to a cache belong on one thread.
 */
#include "engine/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/PictureDecoder.h"

namespace douse {
namespace {

SpriteCache* currentCache = nullptr;

bool endsWith(const std::string& s, std::string_view suffix) {
    // The size test comes first because the unsigned subtraction would wrap for a string shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "<root>/<path>"; a Resources helper in engine/platform may replace this later.
std::string joinPath(const std::string& root, const std::string& path) {
    if (root.empty()) return path;
    if (root.back() == '/') return root + path;
    return root + "/" + path;
}

// "Art/drop.png" and "Art/drop" become one key, so both spellings share one cache entry.
std::string stripPng(const std::string& path) { return endsWith(path, ".png") ? path.substr(0, path.size() - 4) : path; }

// Each entry is a number from min to max; a bad one is skipped with a warning.
std::vector<float> numbers(const nlohmann::json& json, const char* key, size_t count, double min, double max,
                           const std::string& file) {
    std::vector<float> out;
    const auto it = json.find(key);
    if (it == json.end()) return out;
    if (it->is_array() && it->size() == count)
        for (const auto& v : *it)
            if (auto n = JsonText::numberIn(v, min, max)) out.push_back(static_cast<float>(*n));
    // All or nothing: a "border" of [4, 4, "x", 4] leaves three numbers, so none of them is used.
    // An absent key has already returned empty without a warning.
    if (out.size() != count) {
        Log::warning("sprite settings " + file + ": \"" + key + "\" must be " + std::to_string(count) +
                     " numbers from " + std::to_string(min) + " to " + std::to_string(max) + "; ignored");
        out.clear();
    }
    return out;
}

// Optional import settings beside the PNG; absent keys keep the defaults.
void readSpriteSettings(const std::string& file, Sprite& sprite) {
    if (!Files::exists(file)) return;
    auto text = Files::readAllText(file);
    if (!text) {
        Log::warning("sprite settings " + file + " cannot be read; using defaults");
        return;
    }
    applySpriteSettings(*text, file, sprite);
}

}  // namespace

// Each key is judged on its own, so a bad pivot does not stop a good border from being applied.
void applySpriteSettings(std::string_view text, const std::string& file, Sprite& sprite) {
    auto json = JsonText::parse(text);
    if (!json || !json->is_object()) {
        Log::warning("sprite settings " + file + " are not a JSON object; using defaults");
        return;
    }
    if (json->contains("pixelsPerUnit")) {
        // The lower bound also keeps zero out, as sizes are divided by this value.
        auto ppu = JsonText::numberIn((*json)["pixelsPerUnit"], 1e-3, 1e6);
        if (ppu) sprite.pixelsPerUnit = static_cast<float>(*ppu);
        else Log::warning("sprite settings " + file + ": pixelsPerUnit must be a number from 0.001 to 1e6");
    }
    if (auto p = numbers(*json, "pivot", 2, -1e3, 1e3, file); !p.empty()) sprite.pivot = {p[0], p[1]};
    if (auto b = numbers(*json, "border", 4, 0, 1e5, file); !b.empty()) {
        sprite.borderLeft = b[0];
        sprite.borderBottom = b[1];
        sprite.borderRight = b[2];
        sprite.borderTop = b[3];
    }
}

bool decodePngPixels(const std::filesystem::path& file, std::vector<uint8_t>& rgba, int& width, int& height,
                     std::string* problem) {
    // A function-local static is initialised once even when several threads arrive together.
    static const bool imageReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)imageReady;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        if (problem) *problem = "cannot load image " + file.string() + ": " + IMG_GetError();
        return false;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, whatever format the PNG
    // was stored in.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        if (problem) *problem = "cannot convert image " + file.string() + ": " + SDL_GetError();
        return false;
    }
    // The outputs are first touched here, so a failed decode leaves the caller's buffer and sizes
    // as they were.
    width = converted->w;
    height = converted->h;
    rgba.resize(size_t(width) * height * 4);
    SDL_LockSurface(converted);
    // Copied row by row because a surface's pitch may be larger than width * 4, while the result
    // has no gaps between rows.
    for (int row = 0; row < height; ++row)
        std::memcpy(rgba.data() + size_t(row) * width * 4,
                    static_cast<const uint8_t*>(converted->pixels) + size_t(row) * converted->pitch, size_t(width) * 4);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

bool loadPngPixels(const std::string& file, std::vector<uint8_t>& rgba, int& width, int& height) {
    std::string problem;
    if (decodePngPixels(file, rgba, width, height, &problem)) return true;
    Log::warning(problem);
    return false;
}

// The decoded pixels stay here between calls because each band is read from them. The texture is
// kept out of textures_ until nextRow reaches the picture's height, so nobody is handed a
// half-filled one.
struct SpriteCache::PendingUpload {
    std::string path;
    DecodedPicture picture;
    TexturePtr texture;
    int nextRow = 0;
};

// Caches nest: a new one becomes current and remembers the one before, to hand the role back when
// it is destroyed. That relies on the newer cache being destroyed first.
SpriteCache::SpriteCache(RenderBackend& backend, std::string resourcesRoot)
    : backend_(backend), root_(std::move(resourcesRoot)), previous_(currentCache) {
    currentCache = this;
}

SpriteCache::~SpriteCache() {
    pending_.reset();
    decoder_.reset();
    if (currentCache == this) currentCache = previous_;
}

SpriteCache* SpriteCache::current() { return currentCache; }

TexturePtr SpriteCache::loadTexture(const std::string& rawPath) {
    std::string path = stripPng(rawPath);
    // A null entry counts as found, which is how a path that failed before returns without another
    // attempt.
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    if (pending_ && pending_->path == path) {
        while (pending_) fillPendingBand();  // wanted now: the rest of its rows at once
        // Still absent if a band failed: the upload was then dropped, and the path goes through
        // the ordinary loading below.
        if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    }
    TexturePtr texture;
    // A path from a scene file stays inside the resources folder.
    if (!Resources::isSafePath(path)) {
        Log::warning("image path '" + path + "' refused: it must stay inside the resources folder");
    } else if (std::optional<DecodedPicture> ahead = decoder_ ? decoder_->take(path) : std::nullopt) {
        texture = backend_.createWholeTexture(ahead->rgba.data(), ahead->width, ahead->height, path, ahead->opaque);
    } else {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (loadPngPixels(joinPath(root_, path + ".png"), rgba, w, h)) texture = backend_.createTexture(rgba.data(), w, h, path);
    }
    textures_[path] = texture;  // a miss is remembered too: one warning per path
    return texture;
}

SpritePtr SpriteCache::load(const std::string& rawPath) {
    // Looked up through a kept string: a loaded sprite costs no allocation.
    lookupKey_.assign(rawPath, 0, endsWith(rawPath, ".png") ? rawPath.size() - 4 : rawPath.size());
    if (auto it = sprites_.find(lookupKey_); it != sprites_.end()) return it->second;
    // A copy, because the next load() overwrites the member.
    std::string path = lookupKey_;
    SpritePtr sprite;
    if (TexturePtr texture = loadTexture(path)) {
        auto s = std::make_shared<Sprite>();
        s->texture = texture;
        s->width = static_cast<float>(texture->width);
        s->height = static_cast<float>(texture->height);
        s->name = path;
        readSpriteSettings(joinPath(root_, path + ".sprite.json"), *s);
        sprite = s;
    }
    // Null is stored too, so a failed path is answered from the map until clear() or put() changes
    // it.
    sprites_[path] = sprite;
    return sprite;
}

// Made on first use and held outside textures_, so it survives clear(). If creation fails, the
// next call tries again.
TexturePtr SpriteCache::whiteTexture() {
    if (!white_) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        white_ = backend_.createTexture(pixel, 1, 1, "white");
    }
    return white_;
}

SpritePtr SpriteCache::whiteSprite() {
    // One pixel at 1 pixel per unit gives a sprite of exactly 1x1 units.
    if (!whiteSprite_) whiteSprite_ = spriteFromTexture(whiteTexture(), {0.5f, 0.5f}, 1.0f);
    return whiteSprite_;
}

// Replaces what the path held before, including a remembered failure. The texture map is not
// touched, so loadTexture() with the same path still goes to the file.
void SpriteCache::put(const std::string& path, SpritePtr sprite) { sprites_[stripPng(path)] = std::move(sprite); }

void SpriteCache::decodeSceneAhead(const std::string& sceneName) {
    if (!decoder_) decoder_ = std::make_unique<PictureDecoder>(root_);
    std::set<std::string> made;  // nothing to decode for these
    // Paths remembered as failed are in this map as well, so they are not decoded again.
    for (const auto& [path, texture] : textures_) made.insert(path);
    if (pending_) made.insert(pending_->path);
    decoder_->beginScene(sceneName, std::move(made));
}

void SpriteCache::decodeAhead(const std::vector<std::string>& paths) {
    if (!decoder_) decoder_ = std::make_unique<PictureDecoder>(root_);
    std::vector<std::string> wanted;
    // Skips pictures that already have an entry or are being uploaded; decoding them again would
    // be wasted work.
    for (const std::string& raw : paths)
        if (std::string path = stripPng(raw); !textures_.count(path) && !(pending_ && pending_->path == path))
            wanted.push_back(std::move(path));
    decoder_->add(wanted);
}

void SpriteCache::makeTexturesAhead(double budgetSeconds) {
    if (!decoder_) return;
    const auto start = std::chrono::steady_clock::now();
    // The clock is read after the work, so even a budget of zero does one step. A continue in this
    // loop also jumps to that time test, so skipped pictures use up the budget too.
    do {
        if (!pending_) {
            auto ready = decoder_->takeReady();
            if (!ready) return;
            auto& [path, picture] = *ready;
            // load() may have made this texture itself while the decoded picture was waiting.
            if (textures_.count(path)) continue;
            startUpload(std::move(path), std::move(picture));
            // Nothing pending means the picture was small and is finished, or its texture could
            // not be made; either way the next one can be taken.
            if (!pending_) continue;
        }
        fillPendingBand();
    } while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < budgetSeconds);
}

// A picture of one band is made at once; a bigger one becomes the pending upload.
void SpriteCache::startUpload(std::string path, DecodedPicture&& picture) {
    // A 256x256 picture is 262144 bytes, exactly one band, and is still made at once.
    if (picture.rgba.size() <= kUploadBandBytes) {
        if (TexturePtr texture = backend_.createWholeTexture(picture.rgba.data(), picture.width, picture.height, path,
                                                             picture.opaque))
            textures_[path] = std::move(texture);
        return;
    }
    TexturePtr texture = backend_.beginTexture(picture.rgba.data(), picture.width, picture.height, path, picture.opaque);
    if (!texture) return;  // load() tries again and reports
    pending_ = std::make_unique<PendingUpload>(PendingUpload{std::move(path), std::move(picture), std::move(texture), 0});
}

// Needs a pending upload. At 1024 pixels wide a row is 4096 bytes and a band 64 rows, so a picture
// 1000 rows high takes 15 full bands and a last one of 40 rows.
void SpriteCache::fillPendingBand() {
    PendingUpload& up = *pending_;
    const int rowBytes = up.picture.width * 4;
    // A row wider than a whole band would give zero rows and the upload would never advance, hence
    // at least one.
    const int bandRows = std::max(1, static_cast<int>(kUploadBandBytes / size_t(rowBytes)));
    const int rows = std::min(bandRows, up.picture.height - up.nextRow);
    if (!backend_.fillTextureRows(*up.texture, up.picture.rgba.data(), up.nextRow, rows)) {
        pending_.reset();  // load() tries again and reports
        return;
    }
    up.nextRow += rows;
    if (up.nextRow >= up.picture.height) {
        // up refers into pending_, so the texture is moved out before the reset destroys it.
        textures_[up.path] = std::move(up.texture);
        pending_.reset();
    }
}

void SpriteCache::waitForDecodingAhead() {
    if (decoder_) decoder_->waitUntilIdle();
}

void SpriteCache::clear() {
    // Dropped as well, or its last band would put a texture back into the emptied map. Sprites and
    // textures held elsewhere live on through their shared pointers.
    pending_.reset();
    sprites_.clear();
    textures_.clear();
}

SpritePtr spriteFromTexture(TexturePtr texture, float x, float y, float width, float height, Vec2 pivot,
                            float pixelsPerUnit, std::string name) {
    if (!texture) return nullptr;
    float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    // The far edges are clamped from x0 and y0 upwards, so a size is never negative. In a texture
    // 64 wide, x = -10 with width 100 becomes 0 to 64, and x = 70 with width 10 becomes an empty
    // rectangle at 64.
    float x0 = std::clamp(x, 0.0f, tw), y0 = std::clamp(y, 0.0f, th);
    float x1 = std::clamp(x + width, x0, tw), y1 = std::clamp(y + height, y0, th);
    if (x0 != x || y0 != y || x1 != x + width || y1 != y + height)
        Log::warning("sprite rectangle leaves texture " + texture->name + "; clipped");
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->x = x0;
    s->y = y0;
    s->width = x1 - x0;
    s->height = y1 - y0;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    // The name is read through s->texture because the parameter was moved from above.
    s->name = name.empty() ? s->texture->name : std::move(name);
    return s;
}

SpritePtr spriteFromTexture(TexturePtr texture, Vec2 pivot, float pixelsPerUnit) {
    if (!texture) return nullptr;
    // Read before the call below: its arguments may be evaluated in any order, and the move could
    // empty texture first.
    float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    return spriteFromTexture(std::move(texture), 0, 0, w, h, pivot, pixelsPerUnit);
}

}  // namespace douse
