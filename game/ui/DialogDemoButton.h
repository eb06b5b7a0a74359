#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "game/ui/DialogShow.h"
#include "game/ui/DialogType.h"

namespace douse {

// For the dialog demo scene: a click on the button of its object shows a dialog through the
// scene's controller, so the headless game can open each dialog from a script.
class DialogDemoButton : public Component {
public:
    DialogType type = DialogType::Loading;
    DialogShow showType = DialogShow::REPLACE_CURRENT;
    std::string from;
    // Seconds of real time after which the demo closes the dialog again (CloseDialog of its
    // type); 0 leaves it open. For overlays such as Loading that have no button of their own.
    float closeAfter = 0.0f;

    void start() override;
    // Shows the configured dialog.
    void open();
};

}  // namespace douse
