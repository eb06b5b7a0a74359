#pragma once

namespace douse {

// Registers the level play components (the man, tapping and dragging, fail detection, the
// level controller) for scene files.
void registerPlayComponents();

}  // namespace douse
