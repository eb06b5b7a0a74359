#pragma once

namespace douse {

// Registers ParticleSystem with the component registry.
void registerParticleComponents();

}  // namespace douse
