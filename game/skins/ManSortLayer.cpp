/*
 * Shifts a man's sprites by one amount at start, so they keep their order among themselves. The
 * root's own sprite is left out, and a particle system moves only if ps lists it; empty references
 * are skipped.
 */
#include "game/skins/ManSortLayer.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace douse {

void ManSortLayer::start() {
    gameObject()->walk([this](GameObject& object) {
        if (&object == gameObject()) return true;
        if (auto* part = object.getComponent<SpriteRenderer>()) part->sortingOrder += baseLayer;
        return true;
    });
    for (const Ref<ParticleSystem>& system : ps)
        if (ParticleSystem* particles = system.get()) particles->sortingOrder += baseLayer;
}

}  // namespace douse
