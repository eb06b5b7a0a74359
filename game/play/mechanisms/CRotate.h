#pragma once
#include "engine/scene/Component.h"

namespace douse {

// Spins its object steadily about its own depth axis while enabled: speed degrees per second
// (positive counter-clockwise), in real time with useUnscaledTime, so it turns on through a
// pause, and in scaled time otherwise.
class CRotate : public Component {
public:
    float speed = 0.0f;
    bool useUnscaledTime = false;

    void update() override;
};

}  // namespace douse
