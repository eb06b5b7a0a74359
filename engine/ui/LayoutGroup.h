#pragma once
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiGeometry.h"

namespace douse {

class RectTransform;

// Space kept free inside a layout group's rect, canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Positions the RectTransforms of its active children each frame, before drawing and
// hit-testing. Children get both anchors at the parent's top left; their pivots are kept.
class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Lays the children out in the given rect (this object's rect, local space).
    virtual void arrange(const UiRect& rect) = 0;
    // The height the children need, padding included (used by ContentSizeFitter).
    virtual float preferredHeight(float width) = 0;

protected:
    std::vector<RectTransform*> layoutChildren() const;
    // Puts a child's rect with its top-left corner at (x, y) from the parent's top left
    // (y downwards), sized w x h.
    static void place(RectTransform& child, float x, float y, float w, float h);
};

// Children stacked top to bottom in sibling order, `spacing` apart. With childControlWidth
// they take the full width inside the padding; otherwise they keep their width and line up by
// childAlignment. Heights are the children's own (childControlHeight: childHeight each).
class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = false;
    float childHeight = 100;

    void arrange(const UiRect& rect) override;
    float preferredHeight(float width) override;
};

// Children in cells of cellSize, filled row by row from the top left. Columns: a fixed count
// (FixedColumnCount), or as many as fit the width (Flexible); the block of cells lines up in
// the rect by childAlignment.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    int columnCount(float width, int children) const;
    void arrange(const UiRect& rect) override;
    float preferredHeight(float width) override;
};

// Sizes its own rect to what the layout group on the same object needs (vertically), so a
// scroll list's content grows with its items. fitHorizontal widens it to the widest text among
// its children (of a fixed size: a best-fit text would chase the rect it sets), keeping each
// text's inset and at least minWidth: a badge that grows with its number.
class ContentSizeFitter : public Component {
public:
    bool fitVertical = true;
    bool fitHorizontal = false;
    float minWidth = 0;

    void fit(float scaleFactor = 1.0f);
};

}  // namespace douse
