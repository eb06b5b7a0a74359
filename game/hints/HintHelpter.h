#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class GameObject;

// The level's hint player. A hint reloads the level; the new level's player then freezes the
// game at each recorded moment, points the hand at the object to tap, and accepts only that
// tap. The recorder of edit mode and balloon generators are not in the game yet.
class HintHelpter : public Component {
public:
    static constexpr int32_t UNDEFINEOBJ = -1;

    static bool openEdit;             // stays on until the game ends once switched on
    static bool reloadFromHintClick;  // the next level scene plays its recording

    Ref<GameObject> hintHand;
    Ref<GameObject> hintMask;
    std::vector<Ref<GameObject>> clickableObjs;  // tappable objects in recording order
    std::vector<Ref<GameObject>> hintObj;        // during playback: the object of each step
    bool isInHint = false;
    int32_t hintIndex = 0;

    void awake() override;

    // Reloads the current level to play its recording.
    void onHint();
    // Whether the tapped object is the one the shown step waits for; true lets the game run on.
    bool check(GameObject* clickedObj);

private:
    void showHint();
    void showStep(size_t step);
};

}  // namespace douse
