#pragma once

namespace douse {

// Registers the engine's own component types (physics, drawing, UI, animation, audio) with the
// component registry, so scene files can name them. Safe to call more than once.
void registerEngineComponents();

}  // namespace douse
