/*
 * On each update, derives the animator's two bools from the Man on the same object and the fuse
 * time held by GameController.
 */
#include "game/play/ManMood.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/play/GameController.h"
#include "game/play/Man.h"
#include "game/play/TimeLimit.h"

namespace douse {

bool ManMood::isFuseLow() const {
    auto* man = gameObject()->getComponent<Man>();
    // Man looks its controller up at the first tap, so before that the fuse does not count as low.
    GameController* controller = man ? man->controller.get() : nullptr;
    auto* limit = GameObject::findObjectOfType<TimeLimit>();
    // The phases are lengths that burn from Time3 through Time2 to Time1: with Time3 at 10 and
    // Time2 at 8, the fuse is low from 18 seconds on.
    return controller && limit && controller->timeUsed() >= limit->Time3 + limit->Time2;
}

void ManMood::update() {
    auto* man = gameObject()->getComponent<Man>();
    auto* animator = gameObject()->getComponent<Animator>();
    if (!man || !animator) return;
    animator->setBool(kWorried, man->state() == Man::State::Burning && isFuseLow());
    animator->setBool(kCheer, man->state() == Man::State::Doused);
}

}  // namespace douse
