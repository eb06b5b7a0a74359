/*
 * Hands its own object to the engine's keep-across-loads list.
 */
#include "game/flow/DontDestroy.h"

#include "engine/scene/GameObject.h"

namespace douse {

void DontDestroy::awake() { GameObject::dontDestroyOnLoad(gameObject()); }

}  // namespace douse
