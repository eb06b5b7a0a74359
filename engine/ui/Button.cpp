/*
 * Turns pointer events into a pressed flag, a look on the target graphic and calls to the click
 * listeners. Pointer down, pointer up, disabling and the late update all end in applyLook, which
 * works the look out afresh from the current state, so no handler has to undo another's. Pointer
 * clicks and clicks from code share click(), which checks interactability at that moment.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace douse {

// Ids count up and are not reused, even after removeAllListeners, so an old id cannot remove a
// newer listener.
int ClickEvent::addListener(std::function<void()> listener) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void ClickEvent::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void ClickEvent::invoke() {
    // A listener may add or remove listeners (or destroy the button): run a copy.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners)
        if (fn) fn();
}

void Button::awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(gameObject()->getComponent<Graphic>());
}

Graphic* Button::target() const { return targetGraphic.get(); }

bool Button::isInteractable() const {
    return interactable && gameObject() && CanvasGroup::allowsInteraction(*gameObject());
}

// Tint and scale go back to neutral first, so changing the transition leaves nothing of the old
// one. Disabled wins over pressed when a held button stops being interactable.
void Button::applyLook() {
    Graphic* g = target();
    if (!g) return;
    bool usable = isInteractable();
    g->transitionTint = Color::white();
    if (auto* rt = g->rectTransform()) rt->displayScale = {1, 1};
    if (transition == Transition::ColorTint)
        g->transitionTint = !usable ? disabledColor : pressed_ ? pressedColor : normalColor;
    else if (transition == Transition::Scale && pressed_ && usable)
        if (auto* rt = g->rectTransform()) rt->displayScale = {pressedScale, pressedScale};
}

void Button::lateUpdate() { applyLook(); }

void Button::onDisable() {
    pressed_ = false;
    applyLook();
}

void Button::click() {
    if (isInteractable()) onClick.invoke();
}

void Button::onPointerDown(PointerEventData&) {
    pressed_ = isInteractable();
    applyLook();
}

void Button::onPointerUp(PointerEventData&) {
    pressed_ = false;
    applyLook();
}

void Button::onPointerClick(PointerEventData&) { click(); }

}  // namespace douse
