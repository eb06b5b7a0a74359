#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class GameObject;

// The two ends of a dragged object's straight track (position markers).
class MoveTrail : public Component {
public:
    Ref<GameObject> start;
    Ref<GameObject> end;
};

}  // namespace douse
