#pragma once
#include <array>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiGeometry.h"

namespace douse {

class Canvas;

// The layout rectangle of a UI object, beside its Transform. Positions are in canvas units,
// y up, relative to the parent RectTransform (or, for a root canvas, the canvas covers the view,
// see Canvas). Anchors are fractions of the parent rect; the object's rect is
//   size  = parentSize * (anchorMax - anchorMin) + sizeDelta
//   pivot position = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// Rotation and scale come from the Transform (local rotation and scale, about the pivot).
//
// The Transform's local position mirrors the pivot position in the parent's space: layout writes
// it, and a change made to it from outside (a tween, game code) is taken into anchoredPosition.
class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 v) { anchorMin_ = v; }
    void setAnchorMax(Vec2 v) { anchorMax_ = v; }
    void setAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
    void setPivot(Vec2 v) { pivot_ = v; }
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v) { sizeDelta_ = v; }

    // Edges relative to the anchors: lower-left and upper-right corners of the rect minus the
    // anchor corners. Setting one keeps the other edge in place.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    // Sets the size keeping the current anchors (sizeDelta absorbs the anchor span).
    void setSize(Vec2 size);

    // The rect in its own local space: origin at the pivot, canvas units.
    UiRect rect() const;
    // The four corners in screen pixels (origin bottom left, as Input): bottom left, top left,
    // top right, bottom right.
    std::array<Vec2, 4> worldCorners() const;
    // The centre of the rect in screen pixels (origin bottom left): where a tap hits it.
    Vec2 screenCenter() const;
    bool contains(Vec2 screenPoint) const;
    // A screen point (origin bottom left) in this rect's local space; false when degenerate.
    bool screenToLocal(Vec2 screenPoint, Vec2& local) const;

    // Local canvas units to output pixels (origin top left).
    UiMatrix pixelMatrix() const;
    // The nearest RectTransform above this one, or null.
    RectTransform* parentRect() const;
    // The nearest canvas on this object or above.
    Canvas* canvas() const;

    // Scale about the pivot on top of the Transform's, for pressed looks; not saved.
    Vec2 displayScale{1, 1};

    // Used by the UI walk: this rect's local space relative to its parent's, given the parent's
    // rect, and the root-canvas placement over the game rect.
    UiMatrix localMatrix(const UiRect& parentRect) const;
    UiRect rectIn(const UiRect& parentRect) const;
    UiMatrix rootPixelMatrix() const;
    UiRect rootRect() const;
    bool isCanvasRoot() const;

private:
    void absorbTransformMove() const;
    Vec2 pivotPositionIn(const UiRect& parentRect) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 writtenLocal_{};
    mutable bool written_ = false;
};

}  // namespace douse
