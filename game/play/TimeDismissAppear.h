#pragma once
#include "engine/scene/Component.h"

namespace douse {

// A tapped object that hides and comes back after disAppearTime seconds (scaled time).
class TimeDismissAppear : public Component {
public:
    float disAppearTime = 2.0f;
    void onClick();
};

}  // namespace douse
