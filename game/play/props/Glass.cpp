/*
 * Breaks the pane on a hard enough hit; an impulse equal to brokenForce counts, and a pane already
 * being destroyed ignores further hits.
 */
#include "game/play/props/Glass.h"

#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/SoundManager.h"

namespace douse {

void Glass::onCollisionEnter2D(const Collision2D& collision) {
    if (collision.normalImpulse() < brokenForce || gameObject()->isDestroying()) return;
    SoundManager::Instance()->playSound(Sound::glass);
    GameObject::destroy(gameObject());
}

}  // namespace douse
