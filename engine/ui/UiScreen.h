#pragma once
#include "engine/math/Vec2.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiGeometry.h"

namespace douse {

// The screen as the UI lays itself out on it: a view of Screen. Canvases cover the view and take
// their scale from the game rect (the reference screen fitted in the view), so a canvas unit is
// a reference pixel's size everywhere and a taller or wider screen gives the layout more units.
// Output pixels have the origin at the top left; screen pixels (Input's) are the game rect's,
// origin bottom left.
class UiScreen {
public:
    // Sets the output size (tests and tools; the window and the driver set Screen directly).
    static void set(int width, int height) { Screen::setOutputSize(width, height); }

    static int width() { return Screen::outputWidth(); }
    static int height() { return Screen::outputHeight(); }
    static UiRect gameRect() { return toUi(Screen::gameRect()); }
    static UiRect viewRect() { return toUi(Screen::viewRect()); }
    static UiRect safeArea() { return toUi(Screen::safeArea()); }
    static UiRect toUi(const PixelRect& r) { return {float(r.x), float(r.y), float(r.w), float(r.h)}; }

    static Vec2 screenToPixel(Vec2 screen) { return Screen::screenToOutput(screen); }
    static Vec2 pixelToScreen(Vec2 pixel) { return Screen::outputToScreen(pixel); }

    static constexpr int kReferenceWidth = Screen::kReferenceWidth;
    static constexpr int kReferenceHeight = Screen::kReferenceHeight;
};

}  // namespace douse
