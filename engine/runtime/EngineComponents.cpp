#include "engine/runtime/EngineComponents.h"

#include "engine/anim/AnimAudioComponents.h"

namespace douse {

void registerEngineComponents() {
    // One line per module: each module registers its own types.
    registerAnimAudioComponents();
}

}  // namespace douse
