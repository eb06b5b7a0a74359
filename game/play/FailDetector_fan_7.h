#pragma once
#include "game/play/FailDetector.h"

namespace douse {

// The lost position of one level, which the general test cannot see.
class FailDetector_fan_7 : public FailDetector {
public:
    float minY = -10;
    Vec2 rightTop;

    bool isFail() override;
};

}  // namespace douse
