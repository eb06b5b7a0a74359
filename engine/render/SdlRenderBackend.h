#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace douse {

// Draws DrawItems with SDL_Renderer: textured triangles with per-vertex colour, alpha
// blended, clipped to the game rectangle (and to an item's own clip rectangle). The area
// outside the game rectangle is cleared black. Two targets:
//   a window: accelerated with vsync where available, else the software renderer;
//   offscreen: the software renderer on a surface of a fixed size (headless runs).
// With the software renderer, the same items give the same pixels on every run.
class SdlRenderBackend : public RenderBackend {
public:
    // How a window is drawn: on the graphics card, whole frames presented with vsync; or by
    // the processor into the window's own pixels, redrawing and pushing only what changed.
    // automatic picks the second when the graphics driver itself rasterises on the processor
    // (a machine without a graphics card), where it costs a fraction of redrawing everything.
    enum class WindowDrawing { automatic, accelerated, software };
    // Null (and an error line) when no renderer can be made for the window.
    static std::unique_ptr<SdlRenderBackend> forWindow(SDL_Window* window, bool forceSoftware = false);
    static std::unique_ptr<SdlRenderBackend> forWindow(SDL_Window* window, WindowDrawing drawing);
    // format: an SDL_PixelFormatEnum for the surface (0: ARGB8888; tests try a window's).
    static std::unique_ptr<SdlRenderBackend> offscreen(int width, int height, uint32_t format = 0);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    TexturePtr createTexture(const uint8_t* rgba, int width, int height, std::string name) override;
    TexturePtr beginTexture(const uint8_t* rgba, int width, int height, std::string name,
                            std::optional<bool> opaque) override;
    bool fillTextureRows(Texture& texture, const uint8_t* rgba, int firstRow, int rows) override;
    bool updateTexture(Texture& texture, const uint8_t* rgba) override;
    int outputWidth() const override;
    int outputHeight() const override;
    void beginFrame(Color clear) override;
    void draw(const std::vector<DrawItem>& items) override;
    void endFrame() override;
    // Offscreen: writes the last finished frame now. Window: the back buffer is gone after
    // presenting, so the shot is taken from the next frame just before it is shown.
    bool saveScreenshot(const std::string& path) override;
    bool wantsFrame() const override { return !pendingScreenshot_.empty(); }

    // Keeps the target's pixels from frame to frame and draws each frame only inside the
    // damage it is given (the window's software drawing; tests offscreen). Every item is then
    // drawn so that its pixels do not depend on the clip: a frame drawn in parts is the same
    // as drawn whole. Off: each frame is drawn whole, as always offscreen.
    void setKeepsPixels(bool keep);
    bool keepsPixels() const override { return keepPixels_; }
    void setDamage(const std::vector<PixelRect>& rects) override;
    // Keeping pixels: an item drawn as rectangle copies is its copies (whole-pixel upright
    // rectangles, colours in bytes).
    bool drawnForm(const DrawItem& item, std::vector<uint8_t>& form) const override;

    // The target's pixels as RGB rows, top first. Offscreen, between frames, that is the last
    // finished frame; in a window it is only meaningful before presenting.
    bool readFrame(std::vector<uint8_t>& rgb, int& width, int& height) const;

    bool isOffscreen() const { return surface_ != nullptr; }
    bool isSoftware() const { return software_; }
    // Presenting waits for the display's refresh: no other frame pacing is needed.
    bool hasVsync() const { return vsync_; }
    // Software renderer: upright copies of fully opaque textures at full alpha are copied, not
    // blended, and solid rectangles are drawn as copies of one colour, not as triangles (the
    // same pixels, faster). On by default on an ARGB8888 target; off (before making textures)
    // draws as SDL would, to compare.
    void setCopiesOpaqueTextures(bool on) { opaqueCopies_ = on && opaqueCopiesAllowed_; }
    // Whether a texture is kept as opaque (copied, not blended).
    bool isOpaqueTexture(const Texture& texture) const;
    SDL_Renderer* sdlRenderer() const { return renderer_; }

    struct TextureStore;  // the SDL textures by id, shared with the texture handles' deleters
    struct RectCopy;      // a quad drawn as a rectangle copy (software renderer)

private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
    void drawPart(const std::vector<DrawItem>& items, const SDL_Rect& view, const SDL_Rect* part);
    void clearPart(const SDL_Rect& part);
    void flushBatch();
    bool drawAsRectCopies(const DrawItem& item, SDL_Texture* texture, const SDL_Rect& clip);
    bool drawAsSolidFill(const DrawItem& item, const SDL_Rect& clip);
    SDL_Texture* stretched(SDL_Texture* texture, const Texture& owner, const SDL_Rect& source, int width, int height);
    void dropStaleStretches();
    bool writePng(const std::string& path) const;
    SDL_Texture* makeSdlTexture(int width, int height, bool opaque);
    bool uploadPixels(SDL_Texture* sdl, uint32_t format, const uint8_t* rgba, int width, int firstRow, int rows);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target, owned
    bool software_ = false;
    bool vsync_ = false;
    bool opaqueCopies_ = true, opaqueCopiesAllowed_ = true;
    std::shared_ptr<TextureStore> store_;
    std::string pendingScreenshot_;

    // Consecutive items with the same texture and clip go to SDL in one call.
    struct Batch;
    std::unique_ptr<Batch> batch_;
    std::vector<RectCopy> rects_;
    std::vector<uint8_t> converted_;  // pixels on their way into a texture of another format
    static constexpr int kConvertBytes = 256 << 10;
    // Solid rectangles (software renderer): a small texture of one colour, stretched.
    static constexpr int kFillSize = 4;
    SDL_Texture* fill_ = nullptr;
    uint32_t fillColor_ = 0;

    // Keeping pixels: the damage of the frame being drawn (empty: all of it), its clear colour
    // and its items' bounds.
    bool keepPixels_ = false;
    std::vector<SDL_Rect> damage_;
    Color clear_;
    std::vector<PixelRect> bounds_;
    // Scaled pictures drawn once at their size on screen and then copied unscaled, which does
    // not depend on the clip (a scaled copy's sampling does).
    struct Stretch;
    std::vector<Stretch> stretches_;
    uint64_t frame_ = 0;
};

}  // namespace douse
