#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace douse {

// The cord of the level screen's fuse: its right end follows the spark, so the part the spark
// has burnt is gone. The cord's rect grows from its pivot, which sits at the bomb's cap.
class FuseRope : public Component {
public:
    Ref<RectTransform> spark;

    void lateUpdate() override;
};

}  // namespace douse
