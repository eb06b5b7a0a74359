#pragma once
#include <string>
#include <vector>

namespace douse {

// One section of the level catalogue, in catalogue order. The first three fields come from the
// section configuration; the last two are computed from the saved stars.
struct Section {
    int unlockStarCount = 0;     // total stars needed to unlock it
    std::string name;            // scene-name prefix, title key, resource folder
    std::vector<int> sceneName;  // scene numbers of its levels in play order
    int totalStars = 0;          // level count x 3
    int starGeted = 0;           // stars earned in it

    int levelCount() const { return static_cast<int>(sceneName.size()); }
};

}  // namespace douse
