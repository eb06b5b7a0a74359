/*
 * Polls the body's velocity each frame and plays a sound once, with soundPlayed as the latch.
 */
#include "game/play/props/CatapultSound.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/SoundManager.h"

namespace douse {

void CatapultSound::start() { mine = Ref<Rigidbody2D>(gameObject()->getComponent<Rigidbody2D>()); }

void CatapultSound::update() {
    Rigidbody2D* body = mine.get();
    if (soundPlayed || !body) return;
    Vec2 v = body->velocity();
    // The threshold applies to total speed, not to the upward part: (4, 3) has length 5 and passes
    // a soundSpeed of 5.
    if (v.y <= 0.0f || v.length() < soundSpeed) return;
    SoundManager::Instance()->playSound(Sound::Catapult);
    soundPlayed = true;
}

}  // namespace douse
