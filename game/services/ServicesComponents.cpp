#include "game/services/ServicesComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/services/NetManager.h"

namespace douse {

void registerServicesComponents() { ComponentRegistry::add<NetManager>("NetManager"); }

}  // namespace douse
