#pragma once
#include "game/play/FailDetector.h"

namespace douse {

// The lost position of one level, which the general test cannot see.
class FailDetector_fall_4 : public FailDetector {
public:

    bool isFail() override;
};

}  // namespace douse
