/*
 * Ties the toggle to the stored music switch; the base start runs first to find the image.
 */
#include "game/ui/ButtonToggleBgMusic.h"

#include "game/core/PrefManager.h"
#include "game/ui/SoundSwitches.h"

namespace douse {

void ButtonToggleBgMusic::start() {
    ButtonToggle::start();
    setIsOn(PrefManager::isBgMusiceEnable());
}

void ButtonToggleBgMusic::onToggle() { setMusicSwitch(isOn); }

}  // namespace douse
