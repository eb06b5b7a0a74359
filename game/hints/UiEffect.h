#pragma once
#include <string>

#include "engine/math/Vec2.h"

namespace douse {

class GameObject;

// Where an element stands in the world: the world point under the centre of a UI rect (through
// the main camera), or the object's own position for a world object.
Vec2 worldPositionOf(GameObject& element);

// The sorting order of the first canvas at or above the object, 0 when there is none.
int canvasSortingOrderAbove(GameObject& object);

// A one-shot particle effect from its template over a UI element (or at a world object):
// created at the element's world position with no rotation, its particles drawn with the
// interface at sortingOrder when the element sits on a canvas, with the world otherwise.
// Null (with the template's error logged) when the template cannot be made.
GameObject* spawnEffectOver(const std::string& effect, GameObject& element, int sortingOrder);

}  // namespace douse
