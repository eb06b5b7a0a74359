#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace douse {

// Click listeners in the order they were added.
class ClickEvent {
public:
    // Returns an id for removeListener.
    int addListener(std::function<void()> listener);
    void removeListener(int id);
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return int(listeners_.size()); }
    void invoke();

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

// A clickable element. Clicks reach the listeners only while interactable (and every canvas
// group above allows interaction). The target graphic shows the state: ColorTint multiplies its
// colour by normal, pressed or disabled colour; Scale shrinks it about its pivot while pressed.
class Button : public Component, public PointerHandler {
public:
    enum class Transition { None, ColorTint, Scale };

    ClickEvent onClick;
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;  // defaults to a graphic on the same object
    Color normalColor = Color::white();
    Color pressedColor = Color::fromBytes(200, 200, 200);
    Color disabledColor = Color::fromBytes(200, 200, 200, 128);
    float pressedScale = 0.95f;

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;

    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    // Runs the listeners as a click would (when interactable).
    void click();

    void onPointerDown(PointerEventData& event) override;
    void onPointerUp(PointerEventData& event) override;
    void onPointerClick(PointerEventData& event) override;

private:
    Graphic* target() const;
    void applyLook();

    bool pressed_ = false;
};

}  // namespace douse
