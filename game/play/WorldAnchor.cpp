/*
 * Each late update shows or hides the children to match the target, then converts the target's
 * world point through screen space into the parent's rect and places this element there.
 */
#include "game/play/WorldAnchor.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace douse {

bool WorldAnchor::place(RectTransform& rect, Vec2 world) {
    Camera* camera = Camera::main();
    RectTransform* parent = rect.parentRect();
    Vec2 local;
    if (!camera || !parent || !parent->screenToLocal(camera->worldToScreenPoint(world), local)) return false;
    // The anchored position counts from the anchor point in the parent's rect.
    UiRect area = parent->rect();
    Vec2 anchor = rect.anchorMin();
    // With a parent rect starting at x = -400 and 800 wide, an anchor of 0.5 subtracts 0, while an
    // anchor of 0 subtracts -400 and so adds 400.
    rect.setAnchoredPosition(local - Vec2{area.x + area.width * anchor.x, area.y + area.height * anchor.y});
    return true;
}

void WorldAnchor::lateUpdate() {
    GameObject* t = target.get();
    bool shown = t && t->activeInHierarchy();
    // The children are switched rather than this object, whose lateUpdate() must keep running to
    // bring them back.
    for (auto& child : gameObject()->transform().children())
        if (child->activeSelf() != shown) child->setActive(shown);
    if (!shown) return;
    if (auto* rect = gameObject()->getComponent<RectTransform>()) place(*rect, t->transform().position() + offset);
}

}  // namespace douse
