#include "engine/runtime/EngineComponents.h"

#include "engine/ui/UiComponents.h"

namespace douse {

void registerEngineComponents() {
    // One line per module: each module registers its own types.
    registerUiComponents();
}

}  // namespace douse
