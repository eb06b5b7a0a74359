#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace douse {

// Fills its parent's sprite with its own (drawn sliced or tiled): sized to the parent's sprite
// less `offset` (world units, the whole margin on each axis) and drawn just in front of it.
class TileContent : public Component {
public:
    Vec2 offset{0.2f, 0.2f};

    void start() override;
};

}  // namespace douse
