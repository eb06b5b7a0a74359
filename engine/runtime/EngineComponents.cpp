#include "engine/runtime/EngineComponents.h"

namespace douse {

void registerEngineComponents() {
    // One line per module: each module registers its own types.
}

}  // namespace douse
