/*
 * Dresses the man on awake with no pinned id, so newly added ManSkins follow the worn skin.
 */
#include "game/skins/ManReDeal.h"

#include "engine/scene/GameObject.h"
#include "game/skins/ManDressing.h"

namespace douse {

void ManReDeal::awake() { dressMan(*gameObject(), baseOrder, {}); }

}  // namespace douse
