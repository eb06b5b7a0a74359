#pragma once
#include "engine/scene/Component.h"

namespace douse {

// A button of the level screen (menu, restart), wired to its action by name in the scene
// file. The hint button is a HintUI; the result dialogs own their buttons.
class LevelButton : public Component {
public:
    enum class Action {
        menu,    // the pause dialog
        reset,   // restart the level (counts towards the restart interstitial)
    };
    Action action = Action::menu;

    void start() override;
    void press();
};

}  // namespace douse
