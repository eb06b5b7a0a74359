/*
 * Connects the Button on its object to press, which looks up the scene's GameController at the
 * time of the click and forwards the chosen action; without a controller the click does nothing.
 */
#include "game/play/LevelButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/play/GameController.h"

namespace douse {

void LevelButton::start() {
    // The listener holds a Ref and not a bare pointer, so it can check that this component still
    // exists before calling it.
    if (auto* button = gameObject()->getComponent<Button>())
        button->onClick.addListener([self = refAs<LevelButton>()] {
            if (LevelButton* b = self.get()) b->press();
        });
}

void LevelButton::press() {
    auto* controller = GameObject::findObjectOfType<GameController>();
    switch (action) {
        case Action::menu:
            if (controller) controller->onMenu();
            break;
        case Action::reset:
            if (controller) controller->onReset();
            break;
    }
}

}  // namespace douse
