#pragma once
#include "engine/scene/Component.h"

namespace douse {

// A block that a Switch retracts: its sprite (drawn sliced or tiled, pivot at its left end) and
// its box collider shrink together to zero width in kRetractSeconds (scaled time), towards the
// pivot end, and then the block is destroyed.
class SwitchBlock : public Component {
public:
    static constexpr float kRetractSeconds = 0.3f;
    static constexpr float kMinWidth = 0.001f;  // world units; narrower, the collider is switched off

    void dismiss();

private:
    bool dismissed_ = false;
};

}  // namespace douse
