#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/Screen.h"

namespace douse {

struct SdlRenderBackend::TextureStore {
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<uint32_t, SDL_Texture*> textures;
    uint32_t nextId = 1;

    SDL_Texture* find(const Texture* t) const {
        if (!t) return nullptr;
        auto it = textures.find(t->id);
        return it == textures.end() ? nullptr : it->second;
    }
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

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), store_(std::make_shared<TextureStore>()), batch_(std::make_unique<Batch>()) {
    store_->renderer = renderer;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::forWindow(SDL_Window* window, bool forceSoftware) {
    if (!window) {
        Log::error("cannot create a renderer: no window");
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (!forceSoftware) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::error(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::offscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::error("offscreen size " + std::to_string(width) + "x" + std::to_string(height) + " is invalid; using 1080x1920");
        width = Screen::kReferenceWidth;
        height = Screen::kReferenceHeight;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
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
    for (auto& [id, texture] : store_->textures) SDL_DestroyTexture(texture);
    store_->textures.clear();
    store_.reset();  // texture handles still held elsewhere now free nothing
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

TexturePtr SdlRenderBackend::createTexture(const uint8_t* rgba, int width, int height, std::string name) {
    if (!rgba || width <= 0 || height <= 0) {
        Log::warning("texture " + name + " has no pixels");
        return nullptr;
    }
    SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!sdl) {
        Log::warning("cannot create texture " + name + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(sdl, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    uint32_t id = store_->nextId++;
    store_->textures[id] = sdl;
    std::weak_ptr<TextureStore> weakStore = store_;
    auto* texture = new Texture{id, width, height, std::move(name)};
    return TexturePtr(texture, [weakStore](Texture* t) {
        if (auto store = weakStore.lock()) {
            if (auto it = store->textures.find(t->id); it != store->textures.end()) {
                SDL_DestroyTexture(it->second);
                store->textures.erase(it);
            }
        }
        delete t;
    });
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

void SdlRenderBackend::beginFrame(Color clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Bars black, the game rectangle in the camera's colour (alpha ignored: nothing is behind).
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    PixelRect r = Screen::letterbox(outputWidth(), outputHeight());
    SDL_Rect game{r.x, r.y, r.w, r.h};
    SDL_Color c = toSdl(clear.withAlpha(1.0f));
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, &game);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    batch_->vertices.clear();
    batch_->indices.clear();
}

void SdlRenderBackend::draw(const std::vector<DrawItem>& items) {
    PixelRect r = Screen::letterbox(outputWidth(), outputHeight());
    const SDL_Rect game{r.x, r.y, r.w, r.h};
    for (const DrawItem& item : items) {
        if (item.vertices.empty() || item.indices.empty()) continue;
        SDL_Rect clip = game;
        if (item.clipW > 0 && item.clipH > 0) {
            int x0 = static_cast<int>(std::floor(item.clipX)), y0 = static_cast<int>(std::floor(item.clipY));
            int x1 = static_cast<int>(std::ceil(item.clipX + item.clipW));
            int y1 = static_cast<int>(std::ceil(item.clipY + item.clipH));
            SDL_Rect own{x0, y0, x1 - x0, y1 - y0};
            if (!SDL_IntersectRect(&game, &own, &clip)) continue;  // clipped away entirely
        }
        SDL_Texture* texture = store_->find(item.texture);
        if (item.texture && !texture) continue;  // a texture of another backend, or freed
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
    if (surface_) {
        SDL_RenderFlush(renderer_);
        return;
    }
    if (!pendingScreenshot_.empty()) {
        writePng(pendingScreenshot_);
        pendingScreenshot_.clear();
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
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), w, h, 24, w * 3, SDL_PIXELFORMAT_RGB24);
    if (!shot) {
        Log::error(std::string("cannot make the screenshot surface: ") + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    if (!ok) Log::error("cannot write screenshot " + path + ": " + IMG_GetError());
    return ok;
}

bool SdlRenderBackend::saveScreenshot(const std::string& path) {
    if (surface_) return writePng(path);
    pendingScreenshot_ = path;
    return true;
}

}  // namespace douse
