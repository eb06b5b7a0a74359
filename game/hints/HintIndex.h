#pragma once
#include <vector>

namespace douse {

class GameObject;
class GenBalloon;

// The level's tappable objects in recording order: a depth-first walk of "sprites" (an object
// before its descendants, children in order), skipping the subtrees named "Man" and "Water",
// taking every object tagged "clickable", active or not.
std::vector<GameObject*> clickableObjectsOf(GameObject& sprites);
// The balloon generators in the same walk: the GenBalloon of every object that has one.
std::vector<GenBalloon*> balloonGeneratorsOf(GameObject& sprites);

// The objects tagged "clickable_movable" (dragged along a track) in the same walk.
std::vector<GameObject*> movableObjectsOf(GameObject& sprites);

// The same for the scene's "sprites" object; empty when there is none.
std::vector<GameObject*> sceneClickableObjects();
std::vector<GameObject*> sceneMovableObjects();
std::vector<GenBalloon*> sceneBalloonGenerators();

}  // namespace douse
