#pragma once
#include <vector>

namespace douse {

class GameObject;

// The level's tappable objects in recording order: a depth-first walk of "sprites" (an object
// before its descendants, children in order), skipping the subtrees named "Man" and "Water",
// taking every object tagged "clickable", active or not.
std::vector<GameObject*> clickableObjectsOf(GameObject& sprites);

// The same for the scene's "sprites" object; empty when there is none.
std::vector<GameObject*> sceneClickableObjects();

}  // namespace douse
