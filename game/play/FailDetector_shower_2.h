#pragma once
#include "engine/scene/Ref.h"
#include "game/play/FailDetector.h"

namespace douse {

class Rigidbody2D;

// Lost when nothing is left to tap and the two boxes fell off screen, or came to rest more
// than 2 units below the trigger.
class FailDetector_shower_2 : public FailDetector {
public:
    static constexpr float kBelowTrigger = 2.0f;
    static constexpr float kMaxVerticalSpeed = 0.1f;

    Ref<GameObject> trigger;
    Ref<Rigidbody2D> box1;
    Ref<Rigidbody2D> box2;

    bool isFail() override;
};

}  // namespace douse
