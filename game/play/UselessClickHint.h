#pragma once
#include "engine/scene/Component.h"

namespace douse {

// The banner that slides down 2.2 units after a run of useless taps, and back up two seconds
// after it began to move.
class UselessClickHint : public Component {
public:
    static constexpr float ANIM_TIME = 0.5f;
    static constexpr float kSlide = 2.2f;  // world units
    static constexpr float kShowSeconds = 2.0f;

    bool showed = false;

    void showHint();
    void hideHint();
};

}  // namespace douse
