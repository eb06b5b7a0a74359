#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class Rigidbody2D;
class SpringJoint2D;

// Plays the "spring" sound once, the first time the object's spring is back at its full
// length (the distance to its connected body reaches the rest distance) while its body is
// dynamic.
class SpringSound : public Component {
public:
    Ref<SpringJoint2D> sj;
    Ref<Rigidbody2D> mine;
    bool soundPlayed = false;

    void start() override;
    void update() override;
};

}  // namespace douse
