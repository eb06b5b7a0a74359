#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class GameObject;

// Brings pieces into the level after a while: `time` seconds after it starts (scaled time) it
// activates every object of `targets`, which wait inactive in the scene, and removes its own
// object, the outline that showed where and when they come. A CountdownMark on that object is
// made the ghost of the first target, so the outline is drawn where and as the piece will be.
class AppearOnTime : public Component {
public:
    float time = 0.0f;
    std::vector<Ref<GameObject>> targets;

    void start() override;

private:
    void appear();
};

}  // namespace douse
