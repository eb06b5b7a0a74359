#pragma once

namespace douse {

// Registers the start-up, scene-change and selection-screen components, and the stand-ins of
// later subsystems that their scenes use.
void registerFlowComponents();

}  // namespace douse
