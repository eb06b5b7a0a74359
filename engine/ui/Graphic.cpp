/*
 * Gives a graphic's object a RectTransform on awake if it has none, so that rectTransform() finds
 * one.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace douse {

void Graphic::awake() {
    if (!gameObject()->getComponent<RectTransform>()) gameObject()->addComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return gameObject()->getComponent<RectTransform>(); }

}  // namespace douse
