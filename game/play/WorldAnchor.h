#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class GameObject;
class RectTransform;

// Keeps a UI element over a point of the level: `target`'s position plus `offset` (world
// units), seen through the main camera, whatever the screen. Its children show only while the
// target is active, so a label or a guide never points at a piece that is gone.
class WorldAnchor : public Component {
public:
    Ref<GameObject> target;
    Vec2 offset;

    void lateUpdate() override;

    // Puts the rect's pivot over a world point; false without a camera or a parent rect.
    static bool place(RectTransform& rect, Vec2 world);
};

}  // namespace douse
