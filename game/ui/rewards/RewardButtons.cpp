/*
 * Helpers for switching a group of reward buttons together, tolerant of absent elements.
 */
#include "game/ui/rewards/RewardButtons.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace douse::rewards {

// An element that exists but carries no Button is passed over just like a null one.
void setInteractable(std::initializer_list<GameObject*> elements, bool interactable) {
    for (GameObject* element : elements)
        if (Button* button = element ? element->getComponent<Button>() : nullptr) button->interactable = interactable;
}

GameObject* objectOf(Component* component) { return component ? component->gameObject() : nullptr; }

}  // namespace douse::rewards
