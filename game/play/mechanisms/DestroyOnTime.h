#pragma once
#include "engine/scene/Component.h"

namespace douse {

// Destroys its object `time` seconds after it starts: real time with inDependenceTimeScale
// (effects that must go during a pause), scaled time otherwise.
class DestroyOnTime : public Component {
public:
    float time = 0.0f;
    bool inDependenceTimeScale = false;

    void start() override;
};

}  // namespace douse
