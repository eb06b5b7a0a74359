#pragma once
#include "game/ui/ButtonToggle.h"

namespace douse {

// The sound effects switch: starts showing the stored switch and stores every change. Effects
// read the switch whenever they play, so a change is heard at once.
class ButtonToggleSound : public ButtonToggle {
public:
    void start() override;

protected:
    void onToggle() override;
};

}  // namespace douse
