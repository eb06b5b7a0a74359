#pragma once
#include "game/play/FailDetector.h"

namespace douse {

// The lost position of one level, which the general test cannot see.
class FailDetector_catapult_3 : public FailDetector {
public:
    Vec2 center1;
    Vec2 center2;
    float radio1 = 1;
    float radio2 = 1;
    float minY = -10;

    bool isFail() override;
};

}  // namespace douse
