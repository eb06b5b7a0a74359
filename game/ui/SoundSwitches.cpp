/*
 * Stores the two sound switches and applies the music one to the running SoundManager.
 */
#include "game/ui/SoundSwitches.h"

#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"

namespace douse {

void setSoundSwitch(bool on) { PrefManager::setSoundEnable(on); }

void setMusicSwitch(bool on) {
    PrefManager::setBgMusiceEnable(on);
    SoundManager* sounds = SoundManager::Instance();
    // The choice is already stored by now, so without a sound manager only the immediate start or
    // stop is skipped.
    if (!sounds) return;
    if (on) sounds->playBg();
    else sounds->stopBg();
}

}  // namespace douse
