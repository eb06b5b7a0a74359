#pragma once
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace douse {

class GameObject;

// Alpha, interactability and raycast blocking for a whole subtree. Groups multiply down the
// hierarchy unless one ignores its parent groups.
class CanvasGroup : public Component, public AlphaTarget {
public:
    float groupAlpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const override { return groupAlpha; }
    void setAlpha(float a) override { groupAlpha = a; }

    // Whether every group over the object lets it be used (buttons) or hit (raycasts).
    static bool allowsInteraction(GameObject& object);
    static bool allowsRaycasts(GameObject& object);
};

}  // namespace douse
