/*
 * Copies only the target's position, so a turning target doesn't swing the offset round.
 */
#include "game/play/mechanisms/Follow.h"

#include "engine/scene/GameObject.h"

namespace douse {

void Follow::lateUpdate() {
    if (auto* t = target.get()) transform().setPosition(t->transform().position() + offset);
}

}  // namespace douse
