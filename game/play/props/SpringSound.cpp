/*
 * Watches a spring each frame until its sound has played, using the joint and body looked up at
 * start.
 */
#include "game/play/props/SpringSound.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/SoundManager.h"

namespace douse {

void SpringSound::start() {
    sj = Ref<SpringJoint2D>(gameObject()->getComponent<SpringJoint2D>());
    mine = Ref<Rigidbody2D>(gameObject()->getComponent<Rigidbody2D>());
}

void SpringSound::update() {
    if (soundPlayed) return;
    Rigidbody2D* body = mine.get();
    SpringJoint2D* spring = sj.get();
    if (!body || !spring || body->bodyType() != RigidbodyType2D::Dynamic) return;
    Rigidbody2D* other = spring->connectedBody();
    if (!other) return;  // hung on the world: no body to measure to
    // Reaching the rest length exactly counts: with a rest distance of 2, a gap of 1.9 keeps
    // waiting and 2.0 plays.
    if (Vec2::distance(transform().position(), other->transform().position()) < spring->distance()) return;
    SoundManager::Instance()->playSound(Sound::spring);
    soundPlayed = true;
}

}  // namespace douse
