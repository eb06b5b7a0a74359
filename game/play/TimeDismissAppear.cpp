/*
 * Hides the tapped object at once and leaves its return to a timer, while an optional countdown
 * mark fills the gap over the same number of seconds.
 */
#include "game/play/TimeDismissAppear.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/time/Timer.h"
#include "game/play/mechanisms/CountdownMark.h"

namespace douse {

void TimeDismissAppear::onClick() {
    gameObject()->setActive(false);
    GameObject* self = gameObject();
    Timer::delay(disAppearTime, [self] { self->setActive(true); }, this);
    leaveMark();
}

void TimeDismissAppear::leaveMark() {
    if (mark.empty()) return;
    GameObject* m = Templates::instantiate(mark, transform().position(), transform().rotation());
    auto* countdown = m ? m->getComponent<CountdownMark>() : nullptr;
    if (!countdown) return;
    countdown->ghostOf(*gameObject());
    countdown->removeAtEnd = true;
    // The count uses the timer's own disAppearTime, so the mark removes itself at about the moment
    // the piece returns.
    countdown->begin(disAppearTime);
}

}  // namespace douse
