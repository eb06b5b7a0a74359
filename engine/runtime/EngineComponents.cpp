#include "engine/runtime/EngineComponents.h"

#include "engine/fx/ParticleComponents.h"
#include "engine/physics/PhysicsComponents.h"

namespace douse {

void registerEngineComponents() {
    // One line per module: each module registers its own types.
    registerPhysicsComponents();
    registerParticleComponents();
}

}  // namespace douse
