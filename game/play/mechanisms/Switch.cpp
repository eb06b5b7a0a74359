#include "game/play/mechanisms/Switch.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/core/SoundManager.h"
#include "game/play/mechanisms/SwitchBlock.h"

namespace douse {

void Switch::onTriggerEnter2D(Collider2D&) {
    // Several bodies may enter in the same step; the switch is already on its way out then.
    if (isDestroying()) return;
    for (auto& block : switchObjs)
        if (auto* b = block.get()) b->dismiss();
    onSwitch.invoke(gameObject());
    SoundManager::Instance()->playSound(Sound::Switch);
    if (!particles.empty()) Templates::instantiate(particles, transform().position(), 0.0f);
    GameObject::destroy(gameObject());
}

}  // namespace douse
