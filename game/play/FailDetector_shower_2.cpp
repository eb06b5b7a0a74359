/*
 * Once no taps remain, either box missing or off screen is a loss by itself, while the resting
 * case needs both boxes low.
 */
#include "game/play/FailDetector_shower_2.h"

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace douse {

bool FailDetector_shower_2::isFail() {
    if (clickableCount > 0) return false;
    Rigidbody2D* a = box1.get();
    Rigidbody2D* b = box2.get();
    if (!a || !isInScreen(a->position())) return true;
    if (!b || !isInScreen(b->position())) return true;
    GameObject* t = trigger.get();
    if (!t) return false;
    // Sideways speed is ignored. With the trigger at y 1, both boxes must then be below -1.
    if (std::fabs(a->velocity().y) > kMaxVerticalSpeed || std::fabs(b->velocity().y) > kMaxVerticalSpeed) return false;
    float y = t->transform().position().y;
    return a->position().y < y - kBelowTrigger && b->position().y < y - kBelowTrigger;
}

}  // namespace douse
