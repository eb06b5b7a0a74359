#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class GameObject;

// Stretches a spring's picture along its local x to reach the spring's far end: the x scale
// is the distance to anchor in world units (draw the picture one unit long at scale 1).
class SpringCollier : public Component {
public:
    Ref<GameObject> anchor;

    void update() override;
};

}  // namespace douse
