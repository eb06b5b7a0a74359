#pragma once
#include "engine/math/Vec2.h"
#include "engine/runtime/RuntimeSystem.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace douse {

class Component;
class GameObject;

// Routes the primary pointer to the UI once per frame (at the start of the frame, before the
// components update): press, release, click and drag go to the handlers above the top-most
// raycast target under the pointer (see raycastUi for what counts). A click needs the press
// and release on the same handler and no movement of dragThreshold pixels or more in between;
// once a drag starts the press is released without a click.
//
// The newest EventSystem is current(); add it to the runtime as a system.
class EventSystem : public RuntimeSystem {
public:
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    float dragThreshold = 10.0f;  // screen pixels

    void beginFrame() override { process(); }
    // Reads Input and delivers this frame's pointer events.
    void process();

    // Whether the pointer is over a raycast-target UI element right now.
    static bool isPointerOverGameObject();
    // The top-most raycast-target UI object under a screen point (origin bottom left), or null.
    static GameObject* raycast(Vec2 screenPoint);
    // Where to tap a UI object: the centre of its rect in screen pixels (origin bottom left).
    // An object without a RectTransform gives (0, 0).
    static Vec2 screenCenterOf(GameObject& object);

    GameObject* pressedObject() const;
    bool isDragging() const { return dragging_; }

private:
    void pointerDown(Vec2 position, GameObject* hit);
    void pointerMove(Vec2 position);
    void pointerUp(Vec2 position, GameObject* hit, bool allowClick);
    void reset();

    static EventSystem* current_;
    EventSystem* previous_ = nullptr;
    PointerEventData data_;
    Ref<Component> press_;
    Ref<Component> drag_;
    bool active_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
};

}  // namespace douse
