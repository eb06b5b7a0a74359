/*
 * Walks the UI tree in drawing order, working out each object's rect, pixel matrix, clip, alpha
 * and sorting order from its parent's. Layout happens during the walk: fitters and layout groups
 * run as their objects are reached, so drawing and hit-testing both see current positions. walkUi
 * takes the cached root canvases, sorts them and sends a Walker down each one. The raycast
 * functions reuse the same walk, so what is hit agrees with what is drawn.
 */
#include "engine/ui/UiWalk.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/ScratchVector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiScreen.h"

namespace douse {
namespace {

// Stops at the first canvas on each branch, even a disabled one, so a disabled canvas hides
// everything under it. Nested canvases are left to Walker::object.
void collectRootCanvases(GameObject& go, std::vector<Canvas*>& out) {
    if (!go.activeSelf() || go.isDestroying()) return;
    if (auto* canvas = go.getComponent<Canvas>()) {
        if (canvas->enabled()) out.push_back(canvas);
        return;
    }
    for (const auto& child : go.transform().children()) collectRootCanvases(*child, out);
}

// The enabled root canvases in scene order. Which they are changes only with the scene's
// structure (objects, components, active and enabled flags), so the search over every object
// runs only then; walks happen several times a frame.
const std::vector<Canvas*>& rootCanvases() {
    static std::vector<Canvas*> canvases;
    static uint64_t version = 0;
    // Needed besides the version, because the structure version might equal the initial 0 before
    // any search has run.
    static bool valid = false;
    if (!valid || version != SceneManager::structureVersion()) {
        canvases.clear();
        GameObject::forEachLoadedRoot([](GameObject& root) {
            collectRootCanvases(root, canvases);
            return true;
        });
        version = SceneManager::structureVersion();
        valid = true;
    }
    return canvases;
}

// Takes all four corners since a matrix may flip or rotate. A 100 x 50 rect turned by 90 degrees
// gives a 50 x 100 box; at other angles the box is larger than the rect, so clipping is looser
// than the shape.
UiClip pixelBounds(const UiMatrix& m, const UiRect& r) {
    Vec2 corners[4] = {m.apply(r.min()), m.apply({r.x, r.y + r.height}), m.apply(r.max()), m.apply({r.x + r.width, r.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {true, x0, y0, x1 - x0, y1 - y0};
}

class Walker {
public:
    Walker(FunctionRef<void(const UiNode&)> visit, std::vector<RectTransform*>& viewports)
        : visit_(visit), viewports_(viewports) {}

    void root(Canvas& canvas) {
        UiNode node;
        node.sortingOrder = canvas.sortingOrder;
        node.scaleFactor = canvas.scaleFactor();
        object(*canvas.gameObject(), node, true);
    }

private:
    void object(GameObject& go, const UiNode& parent, bool isRoot) {
        if (!go.activeSelf() || go.isDestroying()) return;
        // A copy, so changes made here reach this object's children but not its siblings. An
        // object without a RectTransform keeps its parent's rect and matrix.
        UiNode node = parent;
        node.object = &go;
        if (!isRoot)
            if (auto* canvas = go.getComponent<Canvas>()) {
                // Returning here skips the whole subtree, not just this object.
                if (!canvas->enabled()) return;
                if (canvas->overrideSorting) node.sortingOrder = canvas->sortingOrder;
            }
        go.forEachComponent<CanvasGroup>([&](CanvasGroup* g) {
            if (!g->enabled()) return;
            node.alpha = (g->ignoreParentGroups ? 1.0f : node.alpha) * g->groupAlpha;
            node.blocksRaycasts = (g->ignoreParentGroups || node.blocksRaycasts) && g->blocksRaycasts;
        });
        UiClip childClip = node.clip;
        if (auto* rt = go.getComponent<RectTransform>()) {
            node.rect = rt;
            // The order of steps matters: the fitter changes the size, so it runs before the rect
            // is computed. The group then arranges the children inside that finished rect, before
            // the loop below visits them.
            if (auto* fitter = go.getComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->fit(node.scaleFactor);
            if (isRoot) {
                node.localRect = rt->rootRect();
                node.matrix = rt->rootPixelMatrix();
            } else {
                node.localRect = rt->rectIn(parent.localRect);
                node.matrix = parent.matrix * rt->localMatrix(parent.localRect);
            }
            if (auto* group = go.getComponent<LayoutGroup>(); group && group->enabled()) group->arrange(node.localRect);
            if (auto* scroll = go.getComponent<ScrollRect>(); scroll && scroll->enabled())
                if (RectTransform* view = scroll->viewRect()) viewports_.push_back(view);
            RectMask2D* mask = go.getComponent<RectMask2D>();
            bool clips = mask && mask->enabled();
            clips = clips || std::find(viewports_.begin(), viewports_.end(), rt) != viewports_.end();
            if (clips) childClip = parent.clip.intersect(pixelBounds(node.matrix, node.localRect));
        }
        visit_(node);
        // A mask clips what is under it, not its own graphic.
        UiNode forChildren = node;
        forChildren.clip = childClip;
        for (const auto& child : go.transform().children()) object(*child, forChildren, false);
    }

    FunctionRef<void(const UiNode&)> visit_;
    std::vector<RectTransform*>& viewports_;
};

}  // namespace

void walkUi(FunctionRef<void(const UiNode&)> visit) {
    // Sorted by sorting order, ties in scene order (a few canvases: insertion sort, no buffer).
    ScratchVector<Canvas*> canvases;
    *canvases = rootCanvases();
    // The strict comparison never swaps equals: orders 5, 0, 5 become 0, 5, 5 with the two fives
    // still in scene order.
    for (size_t i = 1; i < canvases->size(); ++i)
        for (size_t j = i; j > 0 && (*canvases)[j]->sortingOrder < (*canvases)[j - 1]->sortingOrder; --j)
            std::swap((*canvases)[j], (*canvases)[j - 1]);
    ScratchVector<RectTransform*> viewports;
    Walker walker(visit, *viewports);
    for (Canvas* canvas : *canvases) walker.root(*canvas);
}

namespace {

// Calls hit for every raycast target under the pixel, in drawing order.
void forEachUiHit(Vec2 pixel, FunctionRef<void(const UiHit&)> hit) {
    int sequence = 0;
    walkUi([&](const UiNode& node) {
        // Counts every visited node, before any test, so a larger number means drawn later within
        // the same sorting order.
        ++sequence;
        if (!node.rect || !node.blocksRaycasts || !node.clip.contains(pixel)) return;
        bool target = false;
        node.object->forEachComponent<Graphic>([&](Graphic* g) { target = target || (g->enabled() && g->raycastTarget); });
        if (!target) return;
        UiMatrix inverse;
        // Testing in local units makes rotated and scaled objects hit on their true shape, not
        // their bounding box. A matrix with zero scale has no inverse and is never hit.
        if (!node.matrix.inverse(inverse) || !node.localRect.contains(inverse.apply(pixel))) return;
        hit({node.object, node.sortingOrder, sequence});
    });
}

// Sorting order decides first because a nested canvas can override it: order 3 at sequence 10 is
// above order 0 at sequence 40. With equal orders, the later one is on top.
bool isAbove(const UiHit& a, const UiHit& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.sequence > b.sequence;
}

}  // namespace

// Returns the hits topmost first.
std::vector<UiHit> raycastUi(Vec2 screenPoint) {
    std::vector<UiHit> hits;
    forEachUiHit(UiScreen::screenToPixel(screenPoint), [&](const UiHit& h) { hits.push_back(h); });
    std::stable_sort(hits.begin(), hits.end(), isAbove);
    return hits;
}

// Keeps just the best hit so far, so no list is built. Until something is hit, top has no object,
// and the first hit is taken as it is.
UiHit raycastUiTop(Vec2 screenPoint) {
    UiHit top;
    forEachUiHit(UiScreen::screenToPixel(screenPoint), [&](const UiHit& h) {
        if (!top.object || isAbove(h, top)) top = h;
    });
    return top;
}

}  // namespace douse
