#pragma once
#include "engine/math/Vec2.h"

namespace douse {

// A rectangle in output pixels (origin top left, y down).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// The output (the window's drawable area or the headless --screen size) and the 9:16 game
// rectangle letterboxed inside it. Three kinds of pixel meet here:
//   window pixels    - what mouse and touch events report (top left, y down); on high-DPI
//                      displays they are points, smaller than output pixels;
//   output pixels    - the renderer's pixels (top left, y down), what DrawItems use;
//   screen pixels    - pixels of the game rectangle, origin bottom left, y up: what the game,
//                      the camera and Input use;
//   reference pixels - the 1080x1920 portrait reference screen (top left, y down), used by
//                      the headless driver's scripts.
class Screen {
public:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    // The largest 9:16 rectangle centred in an output of the given size (whole pixels).
    static PixelRect letterbox(int outputWidth, int outputHeight);

    // Set by the window (on start and resize), the headless driver and the render system.
    // The window size defaults to the output size (no high-DPI scaling).
    static void setOutputSize(int width, int height);
    static void setWindowSize(int width, int height);
    static int outputWidth();
    static int outputHeight();
    static int windowWidth();
    static int windowHeight();
    // The game rectangle in output pixels.
    static PixelRect gameRect();
    // Size of the game rectangle: the "screen" the game sees.
    static int width();
    static int height();

    static Vec2 windowToScreen(Vec2 windowPixel);
    static Vec2 screenToWindow(Vec2 screenPixel);
    static Vec2 outputToScreen(Vec2 outputPixel);
    static Vec2 screenToOutput(Vec2 screenPixel);
    static Vec2 referenceToScreen(Vec2 referencePixel);
    static Vec2 screenToReference(Vec2 screenPixel);
};

}  // namespace douse
