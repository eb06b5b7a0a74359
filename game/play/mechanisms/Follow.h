#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class GameObject;

// Keeps its object at a fixed world offset from a target, after every frame's updates (so it
// sees where the target ended up this frame). Without a target it stays where it is.
class Follow : public Component {
public:
    Ref<GameObject> target;
    Vec2 offset{};  // world units; the depth part of a 3D offset has no meaning in 2D

    void lateUpdate() override;
};

}  // namespace douse
