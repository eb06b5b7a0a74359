#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "engine/platform/Log.h"
#include "engine/render/FrameMemory.h"
#include "engine/render/PngFile.h"
#include "engine/render/Screen.h"

namespace douse {

struct SdlRenderBackend::TextureStore {
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<uint32_t, SDL_Texture*> textures;
    // Textures whose every texel has alpha 255 (software renderer only): an upright copy of
    // one at full vertex alpha needs no blending.
    std::unordered_set<SDL_Texture*> opaque;
    uint32_t nextId = 1;

    SDL_Texture* find(const Texture* t) const {
        if (!t) return nullptr;
        auto it = textures.find(t->id);
        return it == textures.end() ? nullptr : it->second;
    }
};

// A textured rectangle (possibly rotated or mirrored) as SDL_RenderCopyEx sees it.
struct SdlRenderBackend::RectCopy {
    SDL_Rect source;
    SDL_FRect destination;
    double angle;  // degrees, clockwise on screen
    int flip;      // SDL_RendererFlip bits
    SDL_Color color;
};

// A picture's source rectangle drawn at a size on screen, for copying unscaled.
struct SdlRenderBackend::Stretch {
    uint32_t id = 0;
    uint64_t version = 0;
    SDL_Rect source{};
    int width = 0, height = 0;
    SDL_Texture* texture = nullptr;
    uint64_t used = 0;  // the frame it was last drawn in
};

struct SdlRenderBackend::Batch {
    SDL_Texture* texture = nullptr;
    SDL_Rect clip{};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

namespace {

Uint8 toByte(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

SDL_Color toSdl(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

uint32_t color32(SDL_Color c) { return (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a; }

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

using RectCopy = SdlRenderBackend::RectCopy;

bool near(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }

SDL_Rect toSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

// Frames a stretched picture is kept without being drawn.
constexpr uint64_t kStretchFrames = 600;
// Pixels of stretched pictures kept (4 bytes each), beyond those the last frame drew.
constexpr int64_t kStretchPixels = 4 * 1024 * 1024;

// The graphics driver's name for what draws, when the renderer is OpenGL; else empty.
std::string glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

bool isSoftwareRasteriser(const std::string& name) {
    for (const char* word : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SwiftShader"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

// Reads quad q of an item (vertices 4q..4q+3 as bottom left, bottom right, top right, top
// left; indices 0 1 2 0 2 3, as sprites and images emit them) as a rectangle copy. False when
// the quad is not a rectangle of one colour with its texture rectangle along its edges.
bool quadAsRect(const DrawItem& item, int q, int textureWidth, int textureHeight, RectCopy& out) {
    const int b = 4 * q;
    static constexpr int pattern[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        if (item.indices[6 * q + i] != b + pattern[i]) return false;
    const Vertex* v = &item.vertices[b];
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    Vec2 e1 = v[1].position - v[0].position, e2 = v[3].position - v[0].position;
    float l1 = e1.length(), l2 = e2.length();
    if (l1 < 1e-3f || l2 < 1e-3f) return false;
    if (std::abs(Vec2::dot(e1, e2)) > 1e-3f * l1 * l2) return false;
    Vec2 far = v[0].position + e1 + e2;
    if (!near(far.x, v[2].position.x, 0.05f) || !near(far.y, v[2].position.y, 0.05f)) return false;
    // u runs along e1 only, v along e2 only.
    const float eps = 1e-5f;
    if (!near(v[1].uv.y, v[0].uv.y, eps) || !near(v[3].uv.x, v[0].uv.x, eps) || !near(v[2].uv.x, v[1].uv.x, eps) ||
        !near(v[2].uv.y, v[3].uv.y, eps))
        return false;
    float ua = v[0].uv.x, ub = v[1].uv.x, va = v[0].uv.y, vb = v[3].uv.y;
    if (std::min({ua, ub, va, vb}) < -eps || std::max({ua, ub, va, vb}) > 1 + eps) return false;

    // The destination's x axis is e1; its y axis (down on screen) is e1 turned a quarter clockwise.
    double angle = std::atan2(e1.y, e1.x) * 180.0 / 3.14159265358979323846;
    Vec2 down{-e1.y / l1, e1.x / l1};
    bool e2Down = Vec2::dot(e2, down) > 0;
    float vTop = e2Down ? va : vb, vBottom = e2Down ? vb : va;
    int flip = SDL_FLIP_NONE;
    if (ua > ub) flip |= SDL_FLIP_HORIZONTAL;
    if (vTop > vBottom) flip |= SDL_FLIP_VERTICAL;

    int x0 = static_cast<int>(std::lround(std::min(ua, ub) * textureWidth));
    int x1 = static_cast<int>(std::lround(std::max(ua, ub) * textureWidth));
    int y0 = static_cast<int>(std::lround(std::min(va, vb) * textureHeight));
    int y1 = static_cast<int>(std::lround(std::max(va, vb) * textureHeight));
    if (x1 <= x0 || y1 <= y0) return false;
    Vec2 center = v[0].position + (e1 + e2) * 0.5f;
    SDL_FRect destination{center.x - l1 * 0.5f, center.y - l2 * 0.5f, l1, l2};
    if (std::abs(angle) < 1e-3) {
        // Upright: snap each edge to a pixel edge, so the pieces of a sliced or tiled sprite
        // meet without a seam (the software copy would otherwise truncate each piece apart).
        float left = std::round(destination.x), top = std::round(destination.y);
        float right = std::round(destination.x + destination.w), bottom = std::round(destination.y + destination.h);
        destination = {left, top, right - left, bottom - top};
        angle = 0;
    }
    out = {{x0, y0, x1 - x0, y1 - y0}, destination, angle, flip, toSdl(v[0].color)};
    return true;
}

// Every quad of an item as a rectangle copy, handed to sink(q, rect) in order; false as soon
// as one is not a rectangle (the item then goes as triangles).
template <class Sink>
bool quadsAsRects(const DrawItem& item, Sink&& sink) {
    if (item.vertices.size() % 4 != 0 || item.indices.size() != item.vertices.size() / 4 * 6) return false;
    const int quads = static_cast<int>(item.vertices.size() / 4);
    RectCopy rect;
    for (int q = 0; q < quads; ++q) {
        if (!quadAsRect(item, q, item.texture->width, item.texture->height, rect)) return false;
        sink(q, rect);
    }
    return true;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), store_(std::make_shared<TextureStore>()), batch_(std::make_unique<Batch>()) {
    store_->renderer = renderer;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // The opaque copies and solid fills are proven against blending onto these targets only:
        // headless surfaces and an X11 window's own pixels.
        Uint32 target = SDL_PIXELFORMAT_UNKNOWN;
        if (surface) target = surface->format->format;
        else if (SDL_Window* window = SDL_RenderGetWindow(renderer)) target = SDL_GetWindowPixelFormat(window);
        if (target != SDL_PIXELFORMAT_ARGB8888 && target != SDL_PIXELFORMAT_RGB888) opaqueCopies_ = opaqueCopiesAllowed_ = false;
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::forWindow(SDL_Window* window, bool forceSoftware) {
    return forWindow(window, forceSoftware ? WindowDrawing::software : WindowDrawing::automatic);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::forWindow(SDL_Window* window, WindowDrawing drawing) {
    if (!window) {
        Log::error("cannot create a renderer: no window");
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (drawing != WindowDrawing::software) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        const std::string rasteriser = renderer ? glRendererName(renderer) : std::string();
        if (renderer && drawing == WindowDrawing::automatic && isSoftwareRasteriser(rasteriser)) {
            Log::info("the graphics driver draws on the processor (" + rasteriser +
                      "): the window is drawn in software, only where it changes");
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (!renderer) {
        // The window's surface in plain memory, pushed to the display as it is: by default SDL
        // may keep it in a texture of an accelerated renderer, which redraws all of it each time.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer && drawing != WindowDrawing::accelerated) {
        Log::warning(std::string("cannot create the software renderer (") + SDL_GetError() + "); trying any renderer");
        renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (!renderer) {
        Log::error(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(renderer, nullptr));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // The software renderer draws straight into the window's surface, which keeps its pixels.
    if (backend->software_) backend->setKeepsPixels(true);
    else if (drawing == WindowDrawing::software)
        Log::warning(std::string("asked for software drawing, got the ") + (info.name ? info.name : "?") +
                     " renderer: frames are drawn whole");
    return backend;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::offscreen(int width, int height, uint32_t format) {
    if (width <= 0 || height <= 0) {
        Log::error("offscreen size " + std::to_string(width) + "x" + std::to_string(height) + " is invalid; using 1080x1920");
        width = Screen::kReferenceWidth;
        height = Screen::kReferenceHeight;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format ? format : uint32_t(SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        Log::error(std::string("cannot create the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::error(std::string("cannot create the offscreen renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface));
}

SdlRenderBackend::~SdlRenderBackend() {
    if (fill_) SDL_DestroyTexture(fill_);
    for (Stretch& st : stretches_) SDL_DestroyTexture(st.texture);
    for (auto& [id, texture] : store_->textures) SDL_DestroyTexture(texture);
    store_->textures.clear();
    store_.reset();  // texture handles still held elsewhere now free nothing
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

TexturePtr SdlRenderBackend::createTexture(const uint8_t* rgba, int width, int height, std::string name) {
    return createWholeTexture(rgba, width, height, std::move(name), std::nullopt);
}

TexturePtr SdlRenderBackend::beginTexture(const uint8_t* rgba, int width, int height, std::string name,
                                          std::optional<bool> opaqueHint) {
    if (!rgba || width <= 0 || height <= 0) {
        Log::warning("texture " + name + " has no pixels");
        return nullptr;
    }
    // The scan only where its answer is used, and not at all when the decoder already made it.
    const bool opaque = software_ && opaqueCopies_ && (opaqueHint ? *opaqueHint : allPixelsOpaque(rgba, width, height));
    SDL_Texture* sdl = makeSdlTexture(width, height, opaque);
    if (!sdl) {
        Log::warning("cannot create texture " + name + ": " + SDL_GetError());
        return nullptr;
    }
    uint32_t id = store_->nextId++;
    store_->textures[id] = sdl;
    std::weak_ptr<TextureStore> weakStore = store_;
    auto* texture = new Texture{id, width, height, std::move(name)};
    return TexturePtr(texture, [weakStore](Texture* t) {
        if (auto store = weakStore.lock()) {
            if (auto it = store->textures.find(t->id); it != store->textures.end()) {
                store->opaque.erase(it->second);
                SDL_DestroyTexture(it->second);
                store->textures.erase(it);
            }
        }
        delete t;
    });
}

bool SdlRenderBackend::fillTextureRows(Texture& texture, const uint8_t* rgba, int firstRow, int rows) {
    SDL_Texture* sdl = store_->find(&texture);
    if (!sdl || !rgba || firstRow < 0 || rows < 0 || rows > texture.height - firstRow) return false;
    if (rows == 0) return true;
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    SDL_QueryTexture(sdl, &format, nullptr, nullptr, nullptr);
    if (!uploadPixels(sdl, format, rgba, texture.width, firstRow, rows)) {
        Log::warning("cannot fill texture " + texture.name + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderBackend::isOpaqueTexture(const Texture& texture) const {
    SDL_Texture* sdl = store_->find(&texture);
    return sdl && store_->opaque.count(sdl) != 0;
}

// The software renderer keeps an opaque texture in its target's format: a copy at full
// alpha is then a plain row copy (blending an opaque texel gives the texel itself, so the
// pixels are the same either way). Everything else stays RGBA. The pixels come after.
SDL_Texture* SdlRenderBackend::makeSdlTexture(int width, int height, bool opaque) {
    const Uint32 format = opaque ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
    SDL_Texture* sdl = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!sdl) return nullptr;
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    if (opaque) store_->opaque.insert(sdl);
    return sdl;
}

// Rows [firstRow, firstRow + rows) of a picture width pixels wide, from its whole rgba.
bool SdlRenderBackend::uploadPixels(SDL_Texture* sdl, uint32_t format, const uint8_t* rgba, int width, int firstRow,
                                    int rows) {
    const size_t pitch = size_t(width) * 4;
    if (format == SDL_PIXELFORMAT_RGBA32) {
        const SDL_Rect part{0, firstRow, width, rows};
        return SDL_UpdateTexture(sdl, &part, rgba + size_t(firstRow) * pitch, width * 4) == 0;
    }
    // Converted a band of rows at a time: a small buffer that stays in the cache.
    const int bandRows = std::clamp(kConvertBytes / (width * 4), 1, rows);
    converted_.resize(size_t(width) * bandRows * 4);
    const int end = firstRow + rows;
    for (int y = firstRow; y < end; y += bandRows) {
        const int count = std::min(bandRows, end - y);
        const SDL_Rect band{0, y, width, count};
        if (SDL_ConvertPixels(width, count, SDL_PIXELFORMAT_RGBA32, rgba + size_t(y) * pitch, width * 4, format,
                              converted_.data(), width * 4) != 0 ||
            SDL_UpdateTexture(sdl, &band, converted_.data(), width * 4) != 0)
            return false;
    }
    return true;
}

bool SdlRenderBackend::updateTexture(Texture& texture, const uint8_t* rgba) {
    SDL_Texture* sdl = store_->find(&texture);
    if (!sdl || !rgba) return false;
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    SDL_QueryTexture(sdl, &format, nullptr, nullptr, nullptr);
    const bool opaque = software_ && opaqueCopies_ && allPixelsOpaque(rgba, texture.width, texture.height);
    if (format != SDL_PIXELFORMAT_RGBA32 && !opaque) {
        // Translucent pixels for a texture kept in the opaque format: made again as RGBA.
        SDL_Texture* remade = makeSdlTexture(texture.width, texture.height, false);
        if (!remade) return false;
        if (!uploadPixels(remade, SDL_PIXELFORMAT_RGBA32, rgba, texture.width, 0, texture.height)) {
            SDL_DestroyTexture(remade);
            return false;
        }
        store_->opaque.erase(sdl);
        SDL_DestroyTexture(sdl);
        store_->textures[texture.id] = remade;
    } else {
        if (!uploadPixels(sdl, format, rgba, texture.width, 0, texture.height)) return false;
        if (opaque) store_->opaque.insert(sdl);
        else store_->opaque.erase(sdl);
    }
    ++texture.version;
    return true;
}

int SdlRenderBackend::outputWidth() const {
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::outputHeight() const {
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderBackend::setKeepsPixels(bool keep) {
    keepPixels_ = keep;
    damage_.clear();
}

void SdlRenderBackend::setDamage(const std::vector<PixelRect>& rects) {
    damage_.clear();
    if (!keepPixels_) return;
    const SDL_Rect output{0, 0, outputWidth(), outputHeight()};
    for (const PixelRect& r : rects) {
        SDL_Rect part = toSdl(r), inside{};
        if (SDL_IntersectRect(&part, &output, &inside)) damage_.push_back(inside);
    }
    if (damage_.empty() && !rects.empty()) damage_.push_back({0, 0, 0, 0});  // damage outside the output: draw nothing
}

void SdlRenderBackend::beginFrame(Color clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    batch_->vertices.clear();
    batch_->indices.clear();
    if (keepPixels_) {
        // Cleared part by part as the items are drawn (draw).
        clear_ = clear;
        return;
    }
    // Bars black, the view in the camera's colour (alpha ignored: nothing is behind).
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    PixelRect r = Screen::viewFor(outputWidth(), outputHeight());
    SDL_Rect view{r.x, r.y, r.w, r.h};
    SDL_Color c = toSdl(clear.withAlpha(1.0f));
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, &view);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Keeping pixels: clears one part of the output as beginFrame clears all of it (with fills,
// which, unlike a clear, keep to the clip).
void SdlRenderBackend::clearPart(const SDL_Rect& part) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &part);
    const SDL_Rect view = toSdl(Screen::viewFor(outputWidth(), outputHeight()));
    SDL_Rect inside{};
    if (SDL_IntersectRect(&view, &part, &inside)) {
        SDL_Color c = toSdl(clear_.withAlpha(1.0f));
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(renderer_, &inside);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::draw(const std::vector<DrawItem>& items) {
    const PixelRect r = Screen::viewFor(outputWidth(), outputHeight());
    const SDL_Rect view = toSdl(r);
    if (!keepPixels_) {
        drawPart(items, view, nullptr);
        return;
    }
    bounds_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) bounds_[i] = drawnBounds(items[i], r);
    // Part by part, each cleared and drawn over in full, so that overlapping parts stay right.
    const SDL_Rect whole{0, 0, outputWidth(), outputHeight()};
    if (damage_.empty()) damage_.push_back(whole);
    for (const SDL_Rect& part : damage_) {
        if (part.w <= 0 || part.h <= 0) continue;
        clearPart(part);
        drawPart(items, view, &part);
    }
    if (damage_.size() == 1 && sameRect(damage_[0], whole)) damage_.clear();
}

void SdlRenderBackend::drawPart(const std::vector<DrawItem>& items, const SDL_Rect& view, const SDL_Rect* part) {
    const PixelRect partRect = part ? PixelRect{part->x, part->y, part->w, part->h} : PixelRect{};
    SDL_Rect area = view;
    if (part && !SDL_IntersectRect(&view, part, &area)) return;  // the part is all bars
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (item.vertices.empty() || item.indices.empty()) continue;
        if (part && !intersects(bounds_[i], partRect)) continue;
        SDL_Rect clip = area;
        if (item.clipW > 0 && item.clipH > 0) {
            int x0 = static_cast<int>(std::floor(item.clipX)), y0 = static_cast<int>(std::floor(item.clipY));
            int x1 = static_cast<int>(std::ceil(item.clipX + item.clipW));
            int y1 = static_cast<int>(std::ceil(item.clipY + item.clipH));
            SDL_Rect own{x0, y0, x1 - x0, y1 - y0}, outer = clip;
            if (!SDL_IntersectRect(&outer, &own, &clip)) continue;  // clipped away entirely
        }
        SDL_Texture* texture = store_->find(item.texture);
        if (item.texture && !texture) continue;  // a texture of another backend, or freed
        if (software_ && texture && drawAsRectCopies(item, texture, clip)) continue;
        if (software_ && !texture && opaqueCopies_ && drawAsSolidFill(item, clip)) continue;
        if (!batch_->vertices.empty() && (texture != batch_->texture || !sameRect(clip, batch_->clip))) flushBatch();
        batch_->texture = texture;
        batch_->clip = clip;
        const int base = static_cast<int>(batch_->vertices.size());
        const int count = static_cast<int>(item.vertices.size());
        for (const Vertex& v : item.vertices)
            batch_->vertices.push_back({{v.position.x, v.position.y}, toSdl(v.color), {v.uv.x, v.uv.y}});
        for (int i : item.indices)
            if (i >= 0 && i < count) batch_->indices.push_back(base + i);
            else batch_->indices.push_back(base);  // a bad index collapses its triangle
    }
    flushBatch();
}

// The software renderer's textured triangles sample up to a texel off (it spans a texture of
// width w over w - 1 texels), which shows on small, magnified images and text. Rectangles
// drawn through its blitter sample correctly, so quads that are rectangles go that way.
bool SdlRenderBackend::drawnForm(const DrawItem& item, std::vector<uint8_t>& form) const {
    // Exactly the items drawPart draws as rectangle copies.
    if (!keepPixels_ || !software_ || !item.texture || item.vertices.empty() || item.indices.empty()) return false;
    if (!store_->find(item.texture)) return false;
    static_assert(sizeof(RectCopy) == 48, "no padding: forms are compared as bytes");
    form.resize(item.vertices.size() / 4 * sizeof(RectCopy));
    return quadsAsRects(item, [&](int q, const RectCopy& rect) {
        std::memcpy(form.data() + size_t(q) * sizeof(RectCopy), &rect, sizeof rect);
    });
}

bool SdlRenderBackend::drawAsRectCopies(const DrawItem& item, SDL_Texture* texture, const SDL_Rect& clip) {
    rects_.clear();
    if (!quadsAsRects(item, [&](int, const RectCopy& rect) { rects_.push_back(rect); })) return false;
    flushBatch();
    SDL_RenderSetClipRect(renderer_, &clip);
    const bool opaque = opaqueCopies_ && store_->opaque.count(texture) != 0;
    for (const RectCopy& r : rects_) {
        // An opaque texture at full alpha, upright and unmirrored, covers every pixel of its
        // rectangle: copying is what blending would give, at a fraction of the cost.
        const bool cover = opaque && r.color.a == 255 && r.angle == 0 && r.flip == SDL_FLIP_NONE;
        SDL_SetTextureBlendMode(texture, cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (keepPixels_ && r.angle == 0 && r.flip == SDL_FLIP_NONE) {
            // Upright edges are whole pixels (quadAsRect). A scaled copy cut by the clip samples
            // its picture differently, so the picture is scaled once, whole, and copied as is.
            const SDL_Rect d{static_cast<int>(r.destination.x), static_cast<int>(r.destination.y),
                             static_cast<int>(r.destination.w), static_cast<int>(r.destination.h)};
            if (d.w <= 0 || d.h <= 0) continue;
            if (d.w != r.source.w || d.h != r.source.h) {
                if (SDL_Texture* scaled = stretched(texture, *item.texture, r.source, d.w, d.h)) {
                    SDL_RenderSetClipRect(renderer_, &clip);
                    SDL_SetTextureColorMod(scaled, r.color.r, r.color.g, r.color.b);
                    SDL_SetTextureAlphaMod(scaled, r.color.a);
                    SDL_RenderCopy(renderer_, scaled, nullptr, &d);
                    continue;
                }
                SDL_RenderSetClipRect(renderer_, &clip);
            }
        }
        SDL_SetTextureColorMod(texture, r.color.r, r.color.g, r.color.b);
        SDL_SetTextureAlphaMod(texture, r.color.a);
        if (r.angle == 0 && r.flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, texture, &r.source, &r.destination);
        else SDL_RenderCopyExF(renderer_, texture, &r.source, &r.destination, r.angle, nullptr, SDL_RendererFlip(r.flip));
    }
    // Geometry carries its colour per vertex: leave the texture unmodulated for it.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// The software renderer draws a blended untextured triangle into a scratch surface the size of
// its bounding box and blends that over the target: for a full-screen cover, two screens'
// worth of scratch per frame. An upright rectangle of one colour on whole pixels covers the
// same pixels as its two triangles, and blending a picture of that colour over them goes
// through the same blitter: one stretched copy of a small texture of the colour instead.
bool SdlRenderBackend::drawAsSolidFill(const DrawItem& item, const SDL_Rect& clip) {
    static constexpr int pattern[6] = {0, 1, 2, 0, 2, 3};
    if (item.vertices.size() != 4 || item.indices.size() != 6) return false;
    for (int i = 0; i < 6; ++i)
        if (item.indices[i] != pattern[i]) return false;
    const Vertex* v = item.vertices.data();
    for (int i = 0; i < 4; ++i) {
        if (!(v[i].color == v[0].color)) return false;
        if (v[i].position.x != std::floor(v[i].position.x) || v[i].position.y != std::floor(v[i].position.y)) return false;
        if (std::abs(v[i].position.x) > 1e6f || std::abs(v[i].position.y) > 1e6f) return false;
    }
    // Corners bottom left, bottom right, top right, top left, as sprites and images emit them
    // upright (the triangles' edge rules cover the rectangle exactly in this order only).
    const Vec2 a = v[0].position, c = v[2].position;
    if (!(a.x < c.x && c.y < a.y && v[1].position == Vec2{c.x, a.y} && v[3].position == Vec2{a.x, c.y})) return false;
    const int x0 = static_cast<int>(a.x), x1 = static_cast<int>(c.x);
    const int y0 = static_cast<int>(c.y), y1 = static_cast<int>(a.y);
    const SDL_Rect whole{x0, y0, x1 - x0, y1 - y0};
    SDL_Rect area;
    flushBatch();
    if (!SDL_IntersectRect(&whole, &clip, &area)) return true;  // nothing of it shows
    const SDL_Color color = toSdl(v[0].color);
    if (!fill_) {
        fill_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kFillSize, kFillSize);
        if (!fill_) return false;
        SDL_SetTextureBlendMode(fill_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(fill_, SDL_ScaleModeLinear);
        fillColor_ = ~color32(color);
    }
    if (color32(color) != fillColor_) {
        fillColor_ = color32(color);
        const Uint32 pixel = (Uint32(color.a) << 24) | (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b;
        Uint32 pixels[kFillSize * kFillSize];
        std::fill(std::begin(pixels), std::end(pixels), pixel);
        if (SDL_UpdateTexture(fill_, nullptr, pixels, kFillSize * 4) != 0) return false;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_RenderCopy(renderer_, fill_, nullptr, &area);
    return true;
}

SDL_Texture* SdlRenderBackend::stretched(SDL_Texture* texture, const Texture& owner, const SDL_Rect& source, int width,
                                         int height) {
    constexpr int kLargest = 8192;
    if (width > kLargest || height > kLargest) return nullptr;
    Stretch* found = nullptr;
    for (Stretch& st : stretches_)
        if (st.id == owner.id && sameRect(st.source, source) && st.width == width && st.height == height) {
            found = &st;
            break;
        }
    if (found && found->version == owner.version) {
        found->used = frame_;
        return found->texture;
    }
    if (!found) {
        SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!target) {
            static bool reported = false;
            if (!reported) Log::warning(std::string("cannot make a scaled copy of a picture: ") + SDL_GetError());
            reported = true;
            return nullptr;
        }
        found = &stretches_.emplace_back(Stretch{owner.id, 0, source, width, height, target, frame_});
    }
    // The picture's own pixels, scaled: no blending, no tint (both come when it is drawn).
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetRenderTarget(renderer_, found->texture);
    SDL_RenderCopy(renderer_, texture, &source, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureBlendMode(found->texture, mode);
    found->version = owner.version;
    found->used = frame_;
    return found->texture;
}

void SdlRenderBackend::dropStaleStretches() {
    // Unused for a while, or beyond a budget (oldest use first): a picture that changes size
    // every frame (a breathing sprite cut by the damage) must not pile up copies.
    std::sort(stretches_.begin(), stretches_.end(), [](const Stretch& a, const Stretch& b) { return a.used > b.used; });
    int64_t pixels = 0;
    std::erase_if(stretches_, [&](const Stretch& st) {
        pixels += int64_t(st.width) * st.height;
        if (st.used + kStretchFrames >= frame_ && (pixels <= kStretchPixels || st.used + 1 >= frame_)) return false;
        SDL_DestroyTexture(st.texture);
        return true;
    });
}

void SdlRenderBackend::flushBatch() {
    Batch& b = *batch_;
    if (b.vertices.empty()) return;
    SDL_RenderSetClipRect(renderer_, &b.clip);
    if (SDL_RenderGeometry(renderer_, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                           b.indices.data(), static_cast<int>(b.indices.size())) != 0) {
        static bool reported = false;
        if (!reported) Log::error(std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
        reported = true;
    }
    b.vertices.clear();
    b.indices.clear();
}

void SdlRenderBackend::endFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    ++frame_;
    if (keepPixels_) dropStaleStretches();
    if (surface_) {
        SDL_RenderFlush(renderer_);
        damage_.clear();
        return;
    }
    if (!pendingScreenshot_.empty()) {
        writePng(pendingScreenshot_);
        pendingScreenshot_.clear();
    }
    if (keepPixels_) {
        // The window's surface holds the frame: push only the parts drawn.
        SDL_RenderFlush(renderer_);
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        if (damage_.empty()) SDL_UpdateWindowSurface(window);
        else SDL_UpdateWindowSurfaceRects(window, damage_.data(), static_cast<int>(damage_.size()));
        damage_.clear();
        return;
    }
    SDL_RenderPresent(renderer_);
}

bool SdlRenderBackend::readFrame(std::vector<uint8_t>& rgb, int& width, int& height) const {
    width = outputWidth();
    height = outputHeight();
    rgb.assign(size_t(width) * height * 3, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) != 0) {
        Log::error(std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderBackend::writePng(const std::string& path) const {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    if (!readFrame(rgb, w, h)) return false;
    // Without alpha: the frame is opaque, and the PNG stays the same run to run.
    return writePngFile(path, rgb.data(), w, h, 3);
}

bool SdlRenderBackend::saveScreenshot(const std::string& path) {
    if (surface_) return writePng(path);
    pendingScreenshot_ = path;
    return true;
}

}  // namespace douse
