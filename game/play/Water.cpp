/*
 * Turns the first contact of an object tagged Man into a win, with a splash and a sound, unless a
 * failure was recorded first.
 */
#include "game/play/Water.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/core/SoundManager.h"
#include "game/play/GameController.h"

namespace douse {

void Water::onTriggerEnter2D(Collider2D& other) {
    if (failed || finish || !other.gameObject()->compareTag("Man")) return;
    // Set before the win is reported, so further contacts return early and can't complete the
    // level twice.
    finish = true;
    if (auto* controller = GameObject::findObjectOfType<GameController>()) controller->onLevelComplete();
    if (!particlePrefab.empty()) Templates::instantiate(particlePrefab, other.transform().position(), 0.0f);
    SoundManager::Instance()->playSound(Sound::jumpinwater);
}

}  // namespace douse
