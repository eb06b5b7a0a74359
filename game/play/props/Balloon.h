#pragma once
#include "engine/scene/Component.h"

namespace douse {

// A balloon: it pops (is destroyed, with the "ballon" sound) when it touches anything tagged
// "thorn". Tapping it away is the tap handler's business.
class Balloon : public Component {
public:
    void onCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace douse
