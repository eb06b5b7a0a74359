#pragma once
#include <string>

#include "game/ui/ButtonBase.h"

namespace douse {

// Changes to `scene` through the covered loader; with acceptKeyBack the back key does the same
// while no dialog is showing.
class ButtonGoToScene : public ButtonBase {
public:
    std::string scene;
    bool acceptKeyBack = false;

    void OnClick() override;
    void update() override;
};

}  // namespace douse
