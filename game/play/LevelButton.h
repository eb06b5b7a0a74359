#pragma once
#include "engine/scene/Component.h"

namespace douse {

// A button of the level screen or of a level result dialog, wired to its action by name in
// the scene file.
class LevelButton : public Component {
public:
    enum class Action {
        menu,    // the pause dialog
        reset,   // restart the level (counts towards the restart interstitial)
        hint,    // play the recorded solution
        next,    // the next level
        retry,   // the same level again
        home,    // the home screen
        resume,  // close the dialog this button is on
    };
    Action action = Action::menu;

    void start() override;
    void press();
};

}  // namespace douse
