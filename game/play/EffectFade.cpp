/*
 * Records the starting position, scale and sprite alphas once, then derives every frame from them
 * and the age, so nothing accumulates.
 */
#include "game/play/EffectFade.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace douse {

void EffectFade::start() {
    origin_ = transform().position();
    baseScale_ = transform().localScale();
    for (SpriteRenderer* sprite : gameObject()->getComponentsInChildren<SpriteRenderer>())
        sprites_.push_back({Ref<SpriteRenderer>(sprite), sprite->color.a});
    transform().setLocalScale(baseScale_ * startScale);
}

void EffectFade::update() {
    age_ += Time::deltaTime();
    // A lifetime of zero or less gives k = 1 at once, so the object goes at its first update.
    float k = lifetime > 0 ? std::clamp(age_ / lifetime, 0.0f, 1.0f) : 1.0f;
    transform().setLocalScale(baseScale_ * (startScale + (endScale - startScale) * k));
    transform().setPosition(origin_ + Vec2{0, rise * k});
    // Multiplying by the starting alpha keeps translucent sprites in proportion: 0.8 becomes 0.4
    // halfway.
    for (const Faded& f : sprites_)
        if (SpriteRenderer* sprite = f.sprite.get()) sprite->color = sprite->color.withAlpha(f.alpha * (1.0f - k));
    if (k >= 1.0f) GameObject::destroy(gameObject());
}

}  // namespace douse
