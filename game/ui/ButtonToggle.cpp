/*
 * Flips a two-state switch and redraws its sprite before telling the subclass, so an onToggle
 * override already reads the new isOn. setIsOn skips that last step, which lets subclasses load a
 * state.
 */
#include "game/ui/ButtonToggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace douse {

void ButtonToggle::start() {
    ButtonBase::start();
    if (Image* image = gameObject()->getComponent<Image>()) img = Ref<Image>(image);
}

void ButtonToggle::OnClick() { Toggle(); }

void ButtonToggle::Toggle() {
    isOn = !isOn;
    showState();
    onToggle();
}

void ButtonToggle::setIsOn(bool value) {
    isOn = value;
    showState();
}

bool hasToggleBehaviour(const GameObject* object) { return object && object->getComponent<ButtonToggle>(); }

void ButtonToggle::showState() { (isOn ? on : off).showIn(img.get()); }

}  // namespace douse
