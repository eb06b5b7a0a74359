#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiGeometry.h"

namespace douse {

// A screen-space overlay: its subtree of RectTransforms is laid out over the view (the whole
// screen the game fills) and drawn above the world (draw layer 1), canvases in order of
// sortingOrder. The canvas works in canvas units: pixels divided by scaleFactor(), which is
// taken from the game rect, so a 1080x1920 reference layout keeps its size on any screen and
// what is anchored to an edge follows that edge on a taller or wider one. A root canvas keeps
// paddingTop and paddingBottom canvas units clear at the view's edges (set by the game for a
// tall phone's unsafe bands; 0 by default).
//
// Scale with screen size (the default) blends the width and height ratios in log space:
// factor = 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight). With the default 0.5 a
// game rect of the reference aspect scales exactly; on other aspects the layout grows or shrinks
// evenly on both axes. Constant pixel size uses constantScaleFactor.
//
// A canvas under another canvas is a nested canvas: it is laid out as an ordinary child, and
// with overrideSorting its subtree draws (and hit-tests) at its own sortingOrder.
class Canvas : public Component {
public:
    enum class ScaleMode { ScaleWithScreenSize, ConstantPixelSize };

    int sortingOrder = 0;
    bool overrideSorting = false;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // 0 width, 1 height
    float constantScaleFactor = 1.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;

    void awake() override;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Output pixels per canvas unit (taken from the root canvas).
    float scaleFactor();
    // The root canvas's size in canvas units, inside its padding.
    Vec2 size();
    // The root canvas's rect in output pixels: the view less its padding.
    UiRect pixelArea();
    // The sorting order its subtree draws at: its own when root or overriding, else the parent's.
    int effectiveSortingOrder();

    // The scale factor for a root canvas covering a game rect of the given size.
    float scaleFactorFor(Vec2 gameSize) const;
};

}  // namespace douse
