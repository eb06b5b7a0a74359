#pragma once
#include "game/ui/ButtonToggle.h"

namespace douse {

// The background music switch: starts showing the stored switch; every change is stored and the
// music starts or stops at once.
class ButtonToggleBgMusic : public ButtonToggle {
public:
    void start() override;

protected:
    void onToggle() override;
};

}  // namespace douse
