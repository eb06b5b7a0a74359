#include "game/play/LevelButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneAnimCoverManager.h"
#include "game/play/GameController.h"
#include "game/ui/Dialog.h"

namespace douse {

void LevelButton::start() {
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
        case Action::hint:
            if (controller) controller->onHint();
            break;
        case Action::next: LevelManager::playNext(); break;
        case Action::retry: LevelManager::playGame(); break;
        case Action::home:
            if (auto* cover = SceneAnimCoverManager::Instance.get()) cover->loadScene("Home");
            break;
        case Action::resume:
            if (auto* dialog = gameObject()->getComponentInParent<Dialog>()) dialog->Close();
            break;
    }
}

}  // namespace douse
