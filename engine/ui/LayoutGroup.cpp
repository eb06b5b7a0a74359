/*
 * Computes child positions for stacks and grids, and sizes a rect to fit its content. Both groups
 * work from the parent's top left with y downwards, and place() converts the result to anchors,
 * size and pivot position. Arranging and measuring draw on the same filtered child list, so a
 * skipped child takes up no space in either. The fitter settles the width before it asks the group
 * for a height, because a grid's row count depends on the width.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace douse {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject()->transform().children())
        if (child->activeSelf() && !child->isDestroying())
            if (auto* rt = child->getComponent<RectTransform>()) out.push_back(rt);
    return out;
}

void LayoutGroup::place(RectTransform& child, float x, float y, float w, float h) {
    child.setAnchors({0, 1}, {0, 1});
    child.setSizeDelta({w, h});
    Vec2 pivot = child.pivot();
    // The anchored position is where the pivot goes, with y up. A 100 x 40 child at (10, 20) with
    // a centred pivot gets (60, -40).
    child.setAnchoredPosition({x + pivot.x * w, -y - (1 - pivot.y) * h});
}

void VerticalLayoutGroup::arrange(const UiRect& rect) {
    auto children = layoutChildren();
    float innerWidth = rect.width - padding.left - padding.right;
    float total = preferredHeight(rect.width) - padding.top - padding.bottom;
    float innerHeight = rect.height - padding.top - padding.bottom;
    // Alignment shares out the leftover height: with 300 inside the padding, 200 of content and a
    // factor of 0.5, the stack starts 50 below the padding. When the content is taller, the
    // leftover is negative and the start can move up past the padding.
    float y = padding.top + (innerHeight - total) * anchorVerticalFromTop(childAlignment);
    for (RectTransform* child : children) {
        // The size is read before place() replaces the anchors. From then on sizeDelta alone holds
        // it, so a child that was stretched keeps the height it had at its first layout.
        float h = childControlHeight ? childHeight : child->rect().height;
        float w = childControlWidth ? innerWidth : child->rect().width;
        float x = padding.left + (innerWidth - w) * anchorHorizontal(childAlignment);
        place(*child, x, y, w, h);
        y += h + spacing;
    }
}

float VerticalLayoutGroup::preferredHeight(float) {
    auto children = layoutChildren();
    float h = padding.top + padding.bottom;
    for (RectTransform* child : children) h += childControlHeight ? childHeight : child->rect().height;
    // Gaps lie only between children. The test also keeps the unsigned size() - 1 from wrapping
    // round when the list is empty.
    if (children.size() > 1) h += spacing * float(children.size() - 1);
    return h;
}

int GridLayoutGroup::columnCount(float width, int children) const {
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
    float inner = width - padding.left - padding.right;
    // Columns need columns * cell + (columns - 1) * spacing, so adding one spacing to the width
    // allows a plain division: 320 inside, cells of 100 and gaps of 10 give 330 / 110 = 3. The
    // small addend keeps rounding error from losing a column that fits exactly.
    int fit = int(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    return std::max(1, fit);
}

void GridLayoutGroup::arrange(const UiRect& rect) {
    auto children = layoutChildren();
    int n = int(children.size());
    if (n == 0) return;
    int columns = columnCount(rect.width, n);
    // Fewer children than columns make a narrower block, so a short single row is aligned by its
    // own width. In a grid of several rows, an incomplete last row starts at the block's left
    // edge.
    int usedColumns = std::min(columns, n);
    // Division rounded up: 7 children in 3 columns need 3 rows. It relies on columnCount returning
    // at least 1.
    int rows = (n + columns - 1) / columns;
    float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float innerW = rect.width - padding.left - padding.right;
    float innerH = rect.height - padding.top - padding.bottom;
    float x0 = padding.left + (innerW - blockW) * anchorHorizontal(childAlignment);
    float y0 = padding.top + (innerH - blockH) * anchorVerticalFromTop(childAlignment);
    for (int i = 0; i < n; ++i) {
        int column = i % columns, row = i / columns;
        place(*children[i], x0 + column * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize.x,
              cellSize.y);
    }
}

float GridLayoutGroup::preferredHeight(float width) {
    int n = int(layoutChildren().size());
    int columns = columnCount(width, n);
    int rows = (n + columns - 1) / columns;
    float h = padding.top + padding.bottom;
    // Without children there are no rows, and the test avoids subtracting a gap from the padding.
    if (rows > 0) h += rows * cellSize.y + (rows - 1) * spacing.y;
    return h;
}

void ContentSizeFitter::fit(float scaleFactor) {
    auto* rt = gameObject()->getComponent<RectTransform>();
    if (!rt) return;
    if (fitHorizontal) {
        const UiRect r = rt->rect();
        float wanted = minWidth;
        for (const auto& child : gameObject()->transform().children()) {
            if (!child->activeSelf() || child->isDestroying()) continue;
            auto* text = child->getComponent<Text>();
            auto* childRect = child->getComponent<RectTransform>();
            if (!text || !childRect || text->text.empty()) continue;
            // The width the rect has beyond the text's own: a rect of 100 around a text rect of 80
            // has an inset of 20, so a text needing 130 asks for 150. A child anchored across the
            // full width keeps this inset as the rect grows.
            const float inset = r.width - childRect->rect().width;
            wanted = std::max(wanted, text->preferredSize(scaleFactor > 0 ? scaleFactor : 1.0f).x + inset);
        }
        wanted = std::ceil(wanted);
        // sizeDelta is an offset on top of the anchor span, so adding the difference changes the
        // width by exactly that much whatever the anchors are.
        if (wanted != r.width) rt->setSizeDelta({rt->sizeDelta().x + (wanted - r.width), rt->sizeDelta().y});
    }
    auto* group = gameObject()->getComponent<LayoutGroup>();
    if (!group || !fitVertical) return;
    // Read again because the step above may have changed the width.
    UiRect r = rt->rect();
    float wanted = group->preferredHeight(r.width);
    rt->setSizeDelta({rt->sizeDelta().x, rt->sizeDelta().y + (wanted - r.height)});
}

}  // namespace douse
