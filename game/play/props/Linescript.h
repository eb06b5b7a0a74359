#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class GameObject;
class LineRenderer;

// Draws the object's two-point line from the object to ConnectedObj every frame: a balloon's
// string, a rope to a hook.
class Linescript : public Component {
public:
    Ref<GameObject> ConnectedObj;  // the far end; set by GenBalloon for generated balloons
    LineRenderer* linerend = nullptr;

    void start() override;
    void update() override;
};

}  // namespace douse
