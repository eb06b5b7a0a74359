#pragma once
#include "engine/scene/Component.h"

namespace douse {

// A level's three star phases, in seconds. The fuse burns Time3 (three stars), then Time2
// (two stars), then Time1 (one star).
class TimeLimit : public Component {
public:
    float Time1 = 10;
    float Time2 = 10;
    float Time3 = 10;

    float total() const { return Time1 + Time2 + Time3; }
};

}  // namespace douse
