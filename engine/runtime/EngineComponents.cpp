#include "engine/runtime/EngineComponents.h"

#include "engine/anim/AnimAudioComponents.h"
#include "engine/fx/ParticleComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace douse {

void registerEngineComponents() {
    // One line per module: each module registers its own types.
    registerAnimAudioComponents();
    registerRenderComponents();
    registerPhysicsComponents();
    registerParticleComponents();
    registerUiComponents();
}

}  // namespace douse
