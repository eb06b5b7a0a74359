#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace douse {

// What draws the frame: the SDL renderer in the window or offscreen, or a recording backend in
// tests. Textures are made from straight-alpha RGBA pixels, row by row from the top.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual TexturePtr createTexture(const uint8_t* rgba, int width, int height, std::string name) = 0;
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
