#include "game/play/EffectFade.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace douse {

void EffectFade::start() {
    origin_ = transform().position();
    transform().setLocalScale({startScale, startScale});
}

void EffectFade::update() {
    age_ += Time::deltaTime();
    float k = lifetime > 0 ? std::clamp(age_ / lifetime, 0.0f, 1.0f) : 1.0f;
    float s = startScale + (endScale - startScale) * k;
    transform().setLocalScale({s, s});
    transform().setPosition(origin_ + Vec2{0, rise * k});
    if (auto* sprite = gameObject()->getComponent<SpriteRenderer>()) sprite->color = sprite->color.withAlpha(1.0f - k);
    if (k >= 1.0f) GameObject::destroy(gameObject());
}

}  // namespace douse
