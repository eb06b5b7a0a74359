#pragma once
#include "engine/scene/Component.h"

namespace douse {

// A behaviour for the UI button on the same object: OnClick runs on every click.
class ButtonBase : public Component {
public:
    // Subclasses that extend it call this first.
    void start() override;
    virtual void OnClick() {}
};

}  // namespace douse
