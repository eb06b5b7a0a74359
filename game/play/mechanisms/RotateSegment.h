#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/time/Tween.h"

namespace douse {

// Turns its object through a list of angles (degrees about the depth axis), one tween per step
// with its own duration, forever: back through the angles in reverse, or with isCircle straight
// back to the start angle in lastCircleTime seconds. The start angle is the object's own angle
// when it starts; the first step begins beginTime seconds later (scaled time).
class RotateSegment : public Component {
public:
    std::vector<float> angles;  // degrees; the start angle is put in front at start
    std::vector<float> times;   // seconds, one per step
    float beginTime = 0.0f;
    bool isCircle = false;
    float lastCircleTime = 0.0f;
    int32_t index = 0;  // the current step

    void start() override;
    void onDestroy() override;
    void realRotate();

private:
    Routine beginAfterDelay();
    TweenHandle step_;
};

}  // namespace douse
