#pragma once
#include "engine/math/Vec2.h"
#include "engine/ui/UiGeometry.h"

namespace douse {

// The screen the UI lays itself out on: the output size in pixels and the game rect (the
// letterboxed area the canvases cover), both set by whoever owns the window or the headless
// screen. The game rect is in output pixels with the origin at the top left.
class UiScreen {
public:
    // Sets the output size; the game rect becomes the whole output.
    static void set(int width, int height);
    static void setGameRect(float x, float y, float width, float height);

    static int width();
    static int height();
    // Top-left origin, output pixels.
    static UiRect gameRect();

    // Screen pixels (origin bottom left, as Input reports) to output pixels (origin top left).
    static Vec2 screenToPixel(Vec2 screen) { return {screen.x, height() - screen.y}; }
    static Vec2 pixelToScreen(Vec2 pixel) { return {pixel.x, height() - pixel.y}; }

    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;
};

}  // namespace douse
