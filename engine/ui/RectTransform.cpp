/*
 * Resolves anchors, pivot and size into local rects and into matrices that lead to output pixels.
 * Rects and matrices are worked out afresh on every call by recursing through the parent
 * RectTransforms until a root canvas or the top of the hierarchy. The state carried between calls
 * is the last position written to the Transform: localMatrix writes it, and accessing the anchored
 * position compares against it to pick up outside moves. Screen queries go through the same pixel
 * matrix, or its inverse, so they agree with the layout, rotation and scale included.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"

namespace douse {

void RectTransform::absorbTransformMove() const {
    if (!gameObject()) return;  // fields read before the component is attached
    Vec2 local = gameObject()->transform().localPosition();
    // Until localMatrix has run once, the Transform's position is not compared. Afterwards a
    // difference is an outside move: written at (50, 20) and found at (60, 20), it adds 10 to the
    // anchored x. Recording the new value keeps the move from being added twice.
    if (written_ && !(local == writtenLocal_)) {
        anchoredPosition_ += local - writtenLocal_;
        writtenLocal_ = local;
    }
}

Vec2 RectTransform::anchoredPosition() const {
    absorbTransformMove();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    // Takes in any pending outside move first, so that it is overwritten here and not added on top
    // of v at the next read.
    absorbTransformMove();
    anchoredPosition_ = v;
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Vec2::scale(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vec2::scale(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 change = v - offsetMin();
    sizeDelta_ -= change;
    // Shifts the pivot so that the upper-right corner stays put. With size 100, a centred pivot
    // and position 0, moving the lower edge from -50 to -30 gives size 80 and position 10, and the
    // upper edge remains at 50. offsetMin() above has already brought anchoredPosition_ up to
    // date.
    setAnchoredPosition(anchoredPosition_ + Vec2::scale(change, Vec2{1, 1} - pivot_));
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 change = v - offsetMax();
    sizeDelta_ += change;
    setAnchoredPosition(anchoredPosition_ + Vec2::scale(change, pivot_));
}

void RectTransform::setSize(Vec2 size) {
    Vec2 parentSize = isCanvasRoot() ? rootRect().size()
                      : parentRect() ? parentRect()->rect().size()
                                     : Vec2{};
    // For a parent 400 wide and anchors from 0 to 1, a width of 300 is stored as -100. With no
    // parent the span is zero and sizeDelta is the size itself.
    sizeDelta_ = size - Vec2::scale(parentSize, anchorMax_ - anchorMin_);
}

RectTransform* RectTransform::parentRect() const {
    // Ancestors without a RectTransform are passed over, so their own position, rotation and scale
    // have no part in pixelMatrix.
    for (Transform* t = gameObject()->transform().parent(); t; t = t->parent())
        if (auto* r = t->gameObject().getComponent<RectTransform>()) return r;
    return nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject()->getComponentInParent<Canvas>(); }

bool RectTransform::isCanvasRoot() const {
    auto* c = gameObject()->getComponent<Canvas>();
    return c && c->isRootCanvas();
}

UiRect RectTransform::rootRect() const {
    auto* c = gameObject()->getComponent<Canvas>();
    Vec2 size = c ? c->size() : UiScreen::viewRect().size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

UiMatrix RectTransform::rootPixelMatrix() const {
    auto* c = gameObject()->getComponent<Canvas>();
    float s = c ? c->scaleFactor() : 1.0f;
    UiRect area = c ? c->pixelArea() : UiScreen::viewRect();
    // Canvas units are y up from the area's lower-left corner; pixels are y down.
    UiMatrix m{s, 0, 0, -s, area.x + pivot_.x * area.width, area.y + area.height - pivot_.y * area.height};
    return m;
}

UiRect RectTransform::rectIn(const UiRect& parent) const {
    Vec2 size = Vec2::scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::pivotPositionIn(const UiRect& parent) const {
    Vec2 reference = anchorMin_ + Vec2::scale(anchorMax_ - anchorMin_, pivot_);
    return parent.min() + Vec2::scale(parent.size(), reference) + anchoredPosition();
}

UiMatrix RectTransform::localMatrix(const UiRect& parent) const {
    // Must come before the Transform is written: it takes in a pending outside move, which
    // setLocalPosition would otherwise erase.
    Vec2 position = pivotPositionIn(parent);
    // Mirror the pivot position into the Transform so world positions stay meaningful.
    Transform& t = gameObject()->transform();
    t.setLocalPosition(position);
    // Remembers the layout's own write so that the next read does not mistake it for an outside
    // move.
    writtenLocal_ = position;
    written_ = true;
    Vec2 scale = Vec2::scale(t.localScale(), displayScale);
    // Applied from right to left: scale, then rotation, then translation. The local origin is the
    // pivot, so the first two act about it.
    return UiMatrix::translation(position) * UiMatrix::rotation(t.localRotation()) * UiMatrix::scaling(scale);
}

UiRect RectTransform::rect() const {
    if (isCanvasRoot()) return rootRect();
    RectTransform* parent = parentRect();
    // Without a parent the anchor span is zero, which leaves sizeDelta as the whole size.
    UiRect parentRectValue = parent ? parent->rect() : UiRect{0, 0, 0, 0};
    return rectIn(parentRectValue);
}

// Although const, this updates the Transform position of each RectTransform it passes below the
// root canvas, through localMatrix.
UiMatrix RectTransform::pixelMatrix() const {
    if (isCanvasRoot()) return rootPixelMatrix();
    RectTransform* parent = parentRect();
    // With no root above, canvas units serve directly as pixels and y is not flipped.
    if (!parent) return localMatrix({});
    return parent->pixelMatrix() * localMatrix(parent->rect());
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
    UiRect r = rect();
    UiMatrix m = pixelMatrix();
    std::array<Vec2, 4> local{r.min(), Vec2{r.x, r.y + r.height}, r.max(), Vec2{r.x + r.width, r.y}};
    std::array<Vec2, 4> out;
    // Each corner is mapped on its own, so a rotated rect gives its true corners and not a
    // bounding box.
    for (int i = 0; i < 4; ++i) out[i] = UiScreen::pixelToScreen(m.apply(local[i]));
    return out;
}

Vec2 RectTransform::screenCenter() const {
    return UiScreen::pixelToScreen(pixelMatrix().apply(rect().center()));
}

bool RectTransform::screenToLocal(Vec2 screenPoint, Vec2& local) const {
    UiMatrix inverse;
    // A scale of zero leaves no inverse; local is then left unwritten.
    if (!pixelMatrix().inverse(inverse)) return false;
    local = inverse.apply(UiScreen::screenToPixel(screenPoint));
    return true;
}

bool RectTransform::contains(Vec2 screenPoint) const {
    Vec2 local;
    // Testing in local space keeps the check exact for rotated and scaled rects. A degenerate
    // matrix counts as a miss.
    return screenToLocal(screenPoint, local) && rect().contains(local);
}

}  // namespace douse
