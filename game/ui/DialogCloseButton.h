#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class Dialog;

// On a button inside a dialog template: a click closes the dialog the button belongs to (the
// nearest Dialog above it). Without a button on its object it does nothing.
class DialogCloseButton : public Component {
public:
    void start() override;
    void onDestroy() override;

private:
    Ref<Dialog> dialog_;
    int listener_ = 0;
};

}  // namespace douse
