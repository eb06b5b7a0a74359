#pragma once
#include "engine/scene/Ref.h"
#include "game/play/FailDetector.h"

namespace douse {

// The lost position of one level, which the general test cannot see.
class FailDetector_sliderA8 : public FailDetector {
public:
    Ref<GameObject> ball;

    bool isFail() override;
};

}  // namespace douse
