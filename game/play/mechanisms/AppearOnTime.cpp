/*
 * Waits on one timer, then activates the targets and destroys its own object; until then a
 * CountdownMark beside it can wear the first target's picture.
 */
#include "game/play/mechanisms/AppearOnTime.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Timer.h"
#include "game/play/mechanisms/CountdownMark.h"

namespace douse {

void AppearOnTime::start() {
    Timer::delay(time, [this] { appear(); }, this);
    GameObject* first = targets.empty() ? nullptr : targets.front().get();
    if (auto* mark = gameObject()->getComponent<CountdownMark>(); mark && first) mark->ghostOf(*first);
}

void AppearOnTime::appear() {
    // Targets destroyed during the wait are skipped, and the others still appear.
    for (auto& target : targets)
        if (GameObject* t = target.get()) t->setActive(true);
    GameObject::destroy(gameObject());
}

}  // namespace douse
