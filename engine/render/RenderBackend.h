#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace douse {

// Whether every pixel of straight-alpha RGBA rows has alpha 255.
inline bool allPixelsOpaque(const uint8_t* rgba, int width, int height) {
    const size_t count = size_t(width) * size_t(height);
    uint8_t all = 255;
    for (size_t i = 0; i < count; ++i) all &= rgba[4 * i + 3];
    return all == 255;
}

// What draws the frame: the SDL renderer in the window or offscreen, or a recording backend in
// tests. Textures are made from straight-alpha RGBA pixels, row by row from the top.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual TexturePtr createTexture(const uint8_t* rgba, int width, int height, std::string name) = 0;
    // A big picture made a texture over several frames: beginTexture makes the texture and
    // fillTextureRows then fills it band by band (rgba is always the whole picture; rows
    // [firstRow, firstRow + rows) are taken from it). Until every row is filled the texture
    // must not be drawn. opaque, when known (found where the picture was decoded): whether
    // every pixel has alpha 255, which spares the backend looking. A backend that cannot fill
    // in parts makes the whole texture at the beginning and has nothing left to fill.
    virtual TexturePtr beginTexture(const uint8_t* rgba, int width, int height, std::string name,
                                    std::optional<bool> opaque) {
        return createTexture(rgba, width, height, std::move(name));
    }
    virtual bool fillTextureRows(Texture& texture, const uint8_t* rgba, int firstRow, int rows) { return true; }
    // The whole picture at once, through the two above.
    TexturePtr createWholeTexture(const uint8_t* rgba, int width, int height, std::string name,
                                  std::optional<bool> opaque) {
        TexturePtr texture = beginTexture(rgba, width, height, std::move(name), opaque);
        if (texture && !fillTextureRows(*texture, rgba, 0, height)) return nullptr;
        return texture;
    }
    // Replaces the pixels of a texture this backend made, at its size, and raises its version
    // (a video's next picture). False when the backend cannot: the caller makes a new texture.
    virtual bool updateTexture(Texture& texture, const uint8_t* rgba) { return false; }
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    virtual void beginFrame(Color clear) = 0;
    // Items arrive sorted.
    virtual void draw(const std::vector<DrawItem>& items) = 0;
    virtual void endFrame() = 0;
    // Writes the last finished frame as a PNG; false (and an error line) on failure.
    virtual bool saveScreenshot(const std::string& path) { return false; }
    // The next frame must be drawn even if it looks like the last (a screenshot waits for it).
    virtual bool wantsFrame() const { return false; }
    // A backend whose target keeps its pixels from frame to frame can draw only where a frame
    // differs from the last: the next frame (beginFrame to endFrame) is drawn and shown only
    // inside these rectangles; empty: all of it. Only called when keepsPixels() is true.
    virtual bool keepsPixels() const { return false; }
    virtual void setDamage(const std::vector<PixelRect>& rects) {}
    // What an item comes to on screen, where the backend can say it more plainly than its
    // vertices (whole-pixel rectangles, colours in bytes): two items with the same texture,
    // clip and form draw the same pixels, so a sub-pixel move that lands on the same pixels is
    // no change. False: only the vertices say.
    virtual bool drawnForm(const DrawItem& item, std::vector<uint8_t>& form) const { return false; }
};

}  // namespace douse
