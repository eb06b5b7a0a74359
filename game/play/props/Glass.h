#pragma once
#include "engine/scene/Component.h"

namespace douse {

// A pane that shatters (is destroyed, with the "glass" sound) when a hit's first contact point takes a normal impulse
// of at least brokenForce.
class Glass : public Component {
public:
    float brokenForce = 60.0f;  // N*s

    void onCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace douse
