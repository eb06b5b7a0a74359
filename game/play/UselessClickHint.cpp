/*
 * Slides a banner down and later back up by equal and opposite relative moves, with one flag
 * keeping new requests out until the round trip has ended.
 */
#include "game/play/UselessClickHint.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Timer.h"
#include "engine/time/Tween.h"
#include "engine/ui/RectTransform.h"

namespace douse {

void UselessClickHint::showHint() {
    // The flag clears only when the upward slide completes, about 2.0 + 0.5 seconds after the
    // start; a second request in between would add another offset to a banner already displaced.
    if (showed) return;
    showed = true;
    slide(-kSlide, nullptr);
    Timer::delay(kShowSeconds, [this] { hideHint(); }, this);
}

void UselessClickHint::hideHint() {
    slide(kSlide, [this] { showed = false; });
}

void UselessClickHint::slide(float dy, std::function<void()> onDone) {
    TweenHandle tween;
    if (auto* rect = gameObject()->getComponent<RectTransform>()) {
        Vec2 from = rect->anchoredPosition();
        // For dy = -2.2 the target lies 220 canvas units below the current height.
        float to = from.y + dy * kCanvasUnitsPerWorldUnit;
        Ref<RectTransform> target(rect);
        tween = Tweens::to(from.y, to, ANIM_TIME, [target, x = from.x](float y) {
            if (RectTransform* r = target.get()) r->setAnchoredPosition({x, y});
        });
        tween.setTarget(gameObject());
    } else {
        Vec2 p = transform().position();
        tween = Tweens::move(transform(), {p.x, p.y + dy}, ANIM_TIME);
    }
    if (onDone) tween.onComplete(std::move(onDone));
}

}  // namespace douse
