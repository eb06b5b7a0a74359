#include "game/app/GameRegistration.h"

#include "game/core/CoreComponents.h"
#include "game/services/ServicesComponents.h"

namespace douse {

void registerGameComponents() {
    // One line per subsystem: each registers its own types.
    registerCoreComponents();
    registerServicesComponents();
}

}  // namespace douse
