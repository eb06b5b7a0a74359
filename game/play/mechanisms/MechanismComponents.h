#pragma once

namespace douse {

// Registers the moving and rotating mechanisms with the component registry.
void registerMechanismComponents();

}  // namespace douse
