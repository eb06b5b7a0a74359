#include "engine/runtime/EngineComponents.h"

#include "engine/render/RenderComponents.h"

namespace douse {

void registerEngineComponents() {
    // One line per module: each module registers its own types.
    registerRenderComponents();
}

}  // namespace douse
