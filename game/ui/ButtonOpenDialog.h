#pragma once
#include <string>

#include "game/ui/ButtonBase.h"
#include "game/ui/DialogShow.h"
#include "game/ui/DialogType.h"

namespace douse {

// Opens a dialog of `type` through the scene's dialog controller on every click.
class ButtonOpenDialog : public ButtonBase {
public:
    DialogType type = DialogType::shop;
    DialogShow showType = DialogShow::REPLACE_CURRENT;
    std::string from;

    void OnClick() override;
};

}  // namespace douse
