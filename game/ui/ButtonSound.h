#pragma once
#include "game/ui/ButtonBase.h"

namespace douse {

// The click of a button: plays the `button` sound (when effects are on) on every click.
class ButtonSound : public ButtonBase {
public:
    void OnClick() override;
};

}  // namespace douse
