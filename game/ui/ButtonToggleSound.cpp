/*
 * Ties the toggle to the stored effects switch; loading through setIsOn does not trigger onToggle.
 */
#include "game/ui/ButtonToggleSound.h"

#include "game/core/PrefManager.h"
#include "game/ui/SoundSwitches.h"

namespace douse {

void ButtonToggleSound::start() {
    ButtonToggle::start();
    setIsOn(PrefManager::isSoundEnable());
}

void ButtonToggleSound::onToggle() { setSoundSwitch(isOn); }

}  // namespace douse
