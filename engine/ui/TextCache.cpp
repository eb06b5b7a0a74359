/*
 * Keeps rendered runs and shaped lines in two maps under string keys, so repeated requests skip
 * the font work. A lookup stamps its entry with the current frame number, which beginFrame
 * advances and endFrame compares to drop stale entries. Both lookups build their key in the same
 * key_ buffer.
 */
#include "engine/ui/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <charconv>
#include <cstring>
#include <vector>

#include "engine/platform/Log.h"

namespace douse {
namespace {

void appendNumber(std::string& out, int value) {
    // Room for any 32-bit int with its sign; to_chars writes no terminator, hence the explicit
    // end.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Face and size: the start of every key.
void startKey(std::string& key, const FontFace& face, int pixelSize) {
    key.assign(face.path);
    key += '#';
    appendNumber(key, face.faceIndex);
    key += '#';
    appendNumber(key, pixelSize);
}

}  // namespace

bool renderRunPixels(const ShapedRun& run, int pixelSize, std::vector<uint8_t>& rgba, int& width, int& height) {
    TTF_Font* font = FontLibrary::open(run.face, pixelSize);
    if (!font || run.text.empty()) return false;
    // Direction and script are settings of the font itself, so they must be set for this run
    // before it is rendered.
    TextShaper::prepareFont(font, run.face, run.rightToLeft);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::warning(std::string("TextCache: cannot render text: ") + TTF_GetError());
        return false;
    }
    // RGBA32 gives the bytes in the order R, G, B, A on either endianness.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) return false;
    width = converted->w;
    height = converted->h;
    rgba.resize(size_t(width) * height * 4);
    SDL_LockSurface(converted);
    // Copied row by row because a surface's pitch can be larger than width * 4, while rgba is
    // tightly packed.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + size_t(y) * width * 4, static_cast<uint8_t*>(converted->pixels) + size_t(y) * converted->pitch,
                    size_t(width) * 4);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return width > 0 && height > 0;
}

// A failed render is not stored, so the next request for the run tries again.
TexturePtr TextCache::get(RenderBackend& backend, const ShapedRun& run, int pixelSize) {
    if (run.text.find_first_not_of(" \t") == std::string::npos) return nullptr;
    // Textures belong to one backend; a new backend starts afresh.
    if (backend_ != &backend) {
        // Shaped lines stay, as they hold no textures.
        entries_.clear();
        backend_ = &backend;
    }
    // Built in storage kept from call to call: every text asks every frame.
    std::string& key = key_;
    startKey(key, run.face, pixelSize);
    key += run.rightToLeft ? "#r#" : "#l#";
    key += run.text;
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!renderRunPixels(run, pixelSize, rgba, w, h)) return nullptr;
    TexturePtr texture = backend.createTexture(rgba.data(), w, h, "text:" + run.text);
    ++renders_;
    if (texture) entries_[key] = {texture, frame_};
    return texture;
}

// The reference survives later insertions, as unordered_map does not move its elements, but not
// clear or the eviction of its entry in endFrame.
const std::vector<ShapedRun>& TextCache::shapedLine(std::string_view line, const FontFace& face, int pixelSize) {
    std::string& key = key_;
    startKey(key, face, pixelSize);
    key += '#';
    // Script and paragraph direction affect shaping, so faces sharing a file but differing in
    // these get separate entries.
    key += face.script;
    key += face.rightToLeft ? "#r#" : "#l#";
    key += line;
    auto it = lines_.find(key);
    if (it == lines_.end()) it = lines_.emplace(key, LineEntry{TextShaper::shapeLine(line, face, pixelSize), frame_}).first;
    it->second.lastUsed = frame_;
    return it->second.runs;
}

void TextCache::beginFrame() { ++frame_; }

void TextCache::endFrame() {
    // With keepFrames_ at 30, an entry last used in frame 10 goes at the end of frame 40. A
    // texture still held elsewhere outlives its entry.
    std::erase_if(entries_, [&](const auto& entry) { return frame_ - entry.second.lastUsed >= keepFrames_; });
    std::erase_if(lines_, [&](const auto& entry) { return frame_ - entry.second.lastUsed >= keepFrames_; });
}

}  // namespace douse
