#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace douse {

// Puts the object's line at a sorting order when the scene starts (lines of ropes and
// balloons drawn behind or in front of the pieces they hang from).
class LineLayer : public Component {
public:
    int32_t sortingOrder = 0;

    void start() override;
};

}  // namespace douse
