#pragma once
#include <string>

namespace douse {

// The state of a run as one JSON document: the active scene's name, the time scale, the frame
// count, the object tree (active scene, then the kept objects), every preference and, in a
// level, the hint button's state; the rewards (coins, chest, daily reward, lottery). The same run gives the same bytes.
std::string dumpState();

}  // namespace douse
