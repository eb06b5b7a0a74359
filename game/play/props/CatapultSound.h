#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class Rigidbody2D;

// Plays the "Catapult" sound once, the first frame the object's body flies upward at
// soundSpeed or faster.
class CatapultSound : public Component {
public:
    float soundSpeed = 5.0f;  // world units per second
    Ref<Rigidbody2D> mine;
    bool soundPlayed = false;

    void start() override;
    void update() override;
};

}  // namespace douse
