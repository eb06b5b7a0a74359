#pragma once

namespace douse {

// Registers Animator, AudioSource and VideoPlayer with the component registry.
void registerAnimAudioComponents();

}  // namespace douse
