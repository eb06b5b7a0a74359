#include "game/play/UselessClickHint.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Timer.h"
#include "engine/time/Tween.h"

namespace douse {

void UselessClickHint::showHint() {
    if (showed) return;
    showed = true;
    Vec2 p = transform().position();
    Tweens::move(transform(), {p.x, p.y - kSlide}, ANIM_TIME);
    Timer::delay(kShowSeconds, [this] { hideHint(); }, this);
}

void UselessClickHint::hideHint() {
    Vec2 p = transform().position();
    Tweens::move(transform(), {p.x, p.y + kSlide}, ANIM_TIME).onComplete([this] { showed = false; });
}

}  // namespace douse
