#include "game/play/props/Balloon.h"

#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/SoundManager.h"

namespace douse {

void Balloon::onCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("thorn")) return;
    if (gameObject()->isDestroying()) return;  // two thorns in one step pop it once
    SoundManager::Instance()->playSound(Sound::ballon);
    GameObject::destroy(gameObject());
}

}  // namespace douse
