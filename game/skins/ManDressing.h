#pragma once
#include <string>

namespace douse {

class GameObject;

// Dresses a displayed man, walking every descendant of root depth first in child order:
//   - a sprite part (sprite renderer or image) gets a ManSkin keyed by the name of the sprite
//     it shows now (a part that has one keeps it), pinned to pinnedManID unless that is empty;
//     a sprite renderer's sorting order is raised by orderRaise;
//   - a particle system's sorting order is raised by orderRaise and it gets a
//     RealTimeParticle, so it keeps moving while a dialog pauses the game.
void dressMan(GameObject& root, int orderRaise, const std::string& pinnedManID);

}  // namespace douse
