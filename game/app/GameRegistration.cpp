#include "game/app/GameRegistration.h"

namespace douse {

void registerGameComponents() {}

}  // namespace douse
