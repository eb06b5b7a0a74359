#pragma once
#include "game/play/FailDetector.h"

namespace douse {

// The lost position of one level, which the general test cannot see.
class FailDetector_seesaw_9 : public FailDetector {
public:
    Vec2 center;
    float radio = 1;

    bool isFail() override;
};

}  // namespace douse
