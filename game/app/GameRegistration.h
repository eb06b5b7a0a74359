#pragma once

namespace douse {

// Registers every component type of the game (and of the engine) with the component registry,
// so scene files can name them. Safe to call more than once.
void registerGameComponents();

}  // namespace douse
