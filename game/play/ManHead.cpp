/*
 * Turns rain on the head into a single win and a broken joint into an explosion, both passed on to
 * objects found in the scene.
 */
#include "game/play/ManHead.h"

#include "engine/scene/GameObject.h"
#include "game/core/SoundManager.h"
#include "game/play/GameController.h"
#include "game/play/Man.h"

namespace douse {

void ManHead::onParticleCollision(GameObject& particleSystemObject) {
    // Rain arrives as many particle hits; the flags let the first one win and ignore those after a
    // win or an explosion.
    if (failed || finish) return;
    if (!particleSystemObject.compareTag("rain")) return;
    finish = true;
    if (auto* controller = GameObject::findObjectOfType<GameController>()) controller->onLevelComplete();
    SoundManager::Instance()->playSound(Sound::rain);
}

// Replaces the base class's reaction, so addForce does not run for the head; Man::explode deals
// with the whole figure.
void ManHead::onJointBreak2D(Joint2D&) {
    if (auto* man = GameObject::findObjectOfType<Man>()) man->explode();
}

}  // namespace douse
