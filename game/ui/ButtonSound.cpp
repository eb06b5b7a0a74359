/*
 * Plays one sound per click, or nothing when no sound manager exists.
 */
#include "game/ui/ButtonSound.h"

#include "game/core/SoundManager.h"

namespace douse {

void ButtonSound::OnClick() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->playSound(Sound::button);
}

}  // namespace douse
