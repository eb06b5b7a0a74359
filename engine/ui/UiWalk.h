#pragma once
#include <functional>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/FunctionRef.h"
#include "engine/ui/UiGeometry.h"

namespace douse {

class GameObject;
class RectTransform;

// One UI object as the walk reaches it, with everything inherited from above.
struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;  // null: an object without one shares its parent's rect
    UiMatrix matrix;                // local canvas units -> output pixels
    UiRect localRect;
    float scaleFactor = 1.0f;
    float alpha = 1.0f;             // canvas groups
    bool blocksRaycasts = true;     // canvas groups
    int sortingOrder = 0;
    UiClip clip;
};

// Visits every active object under the enabled root canvases in drawing order: canvases by
// sorting order (ties in scene order), then depth first in sibling order, so later siblings
// draw over earlier ones. Layout (content size fitters, layout groups) is applied on the way.
void walkUi(FunctionRef<void(const UiNode&)> visit);

// A raycast-target graphic under a screen point (origin bottom left).
struct UiHit {
    GameObject* object = nullptr;
    int sortingOrder = 0;
    int sequence = 0;  // drawing order within the walk
};

// Every hit under the point, top-most first. Inactive objects, disabled graphics, graphics with
// raycastTarget off, groups that do not block raycasts and clipped-away parts are skipped.
std::vector<UiHit> raycastUi(Vec2 screenPoint);
// The first of those (object null when nothing is hit), without making the list.
UiHit raycastUiTop(Vec2 screenPoint);

}  // namespace douse
