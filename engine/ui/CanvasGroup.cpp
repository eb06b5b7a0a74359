/*
 * Decides whether an object may be used or hit by walking from it to the root; with no enabled
 * group on the way, it may.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace douse {

namespace {
template <class Pred>
bool allGroups(GameObject& object, Pred allows) {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Asked before ignoreParentGroups, so a group that ignores its parents can still
            // refuse.
            if (!allows(*g)) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}
}  // namespace

bool CanvasGroup::allowsInteraction(GameObject& object) {
    return allGroups(object, [](CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::allowsRaycasts(GameObject& object) {
    return allGroups(object, [](CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace douse
