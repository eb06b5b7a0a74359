#pragma once

namespace douse {

// Registers Camera, SpriteRenderer and LineRenderer with the component registry.
void registerRenderComponents();

}  // namespace douse
