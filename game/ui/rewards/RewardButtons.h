#pragma once
#include <initializer_list>

namespace douse {

class Component;
class GameObject;

namespace rewards {

// Turns the buttons on these elements (or on the objects of these components) on or off;
// missing ones are skipped. A claim switches its buttons off at once, so a second tap before
// the dialog reacts grants nothing more.
void setInteractable(std::initializer_list<GameObject*> elements, bool interactable);
GameObject* objectOf(Component* component);

}  // namespace rewards
}  // namespace douse
