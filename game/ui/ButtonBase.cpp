/*
 * Routes the sibling Button's click into the virtual OnClick, so subclasses only override that.
 */
#include "game/ui/ButtonBase.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace douse {

void ButtonBase::start() {
    if (Button* button = gameObject()->getComponent<Button>()) button->onClick.addListener([this] { OnClick(); });
}

}  // namespace douse
