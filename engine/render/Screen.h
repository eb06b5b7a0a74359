#pragma once
#include "engine/math/Vec2.h"

namespace douse {

// A rectangle in output pixels (origin top left, y down).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// The output (the window's drawable area or the headless --screen size), the view the game
// fills inside it and the 9:16 game rectangle (the reference screen) fitted inside that.
//
// The game rectangle is what the world is laid out for: the camera maps it exactly as on the
// reference screen, so a level keeps its size and place, and screen and viewport points (what
// rules about "on screen" ask) are measured on it. The view is the output, clamped to shapes
// between 3:4 (a tablet) and 9:21 (a tall phone): the camera shows more of the world around
// the game rectangle there and the interface anchors to its edges. An output beyond those
// shapes gets black bars outside the view. The safe area is the view less the bands a tall
// phone keeps for its status bar and gesture bar.
//
// Four kinds of pixel meet here:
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
    // The view for an output of the given size: all of it when its shape lies between 3:4 and
    // 9:21, else the largest rectangle of the nearer of those shapes, centred.
    static PixelRect viewFor(int outputWidth, int outputHeight);

    // Output pixels a tall phone keeps clear at its top and bottom edges.
    struct Insets {
        int top = 0, bottom = 0;
        constexpr bool operator==(const Insets&) const = default;
    };
    // A phone at least twice as tall as wide has a status bar with its camera cut-out above and
    // a gesture bar below: 75 and 70 reference pixels. Other shapes have none.
    static Insets tallPhoneInsets(int outputWidth, int outputHeight);
    // The platform's own insets replace the rule above (null: back to the rule).
    static void setDeviceInsets(const Insets* insets);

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
    // The view and the safe area in output pixels; the game rectangle lies inside the view.
    static PixelRect viewRect();
    static PixelRect safeArea();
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
