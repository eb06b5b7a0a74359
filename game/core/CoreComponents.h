#pragma once

namespace douse {

// Registers the core services' scene components (LocalizationText, LocalizationImage).
void registerCoreComponents();

}  // namespace douse
