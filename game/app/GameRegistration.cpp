#include "game/app/GameRegistration.h"

#include "game/ui/DialogComponents.h"

namespace douse {

void registerGameComponents() {
    registerDialogComponents();
}

}  // namespace douse
