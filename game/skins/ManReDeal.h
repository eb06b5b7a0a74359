#pragma once
#include "engine/scene/Component.h"

namespace douse {

// On the root of a displayed man: when created it raises the sorting order of every sprite and
// particle system under it by baseOrder, puts a ManSkin on every sprite part (keyed by the
// sprite it shows) and a RealTimeParticle on every particle system.
class ManReDeal : public Component {
public:
    int baseOrder = 0;

    void awake() override;
};

}  // namespace douse
