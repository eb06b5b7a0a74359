/*
 * Recomputes the local x scale every frame from two world positions; y stays untouched, as does
 * everything without an anchor.
 */
#include "game/play/props/SpringCollier.h"

#include "engine/scene/GameObject.h"

namespace douse {

void SpringCollier::update() {
    GameObject* end = anchor.get();
    if (!end) return;
    Vec2 scale = transform().localScale();
    scale.x = Vec2::distance(transform().position(), end->transform().position());
    transform().setLocalScale(scale);
}

}  // namespace douse
