#pragma once

namespace douse {

// Registers the services' component types (NetManager) with the component registry.
void registerServicesComponents();

}  // namespace douse
