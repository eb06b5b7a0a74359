/*
 * Turns polled mouse state into press, drag, release and click calls on UI components. process()
 * raycasts once, then runs pointerDown, pointerMove and pointerUp in that order, all working on
 * one shared event record. The press and drag handlers are chosen at the press and held as Refs
 * until reset(), so later calls go to them wherever the pointer is, and a handler destroyed
 * meanwhile is skipped.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalk.h"

namespace douse {

EventSystem* EventSystem::current_ = nullptr;

namespace {

// The first active component implementing H on the object or its parents.
template <class H>
Component* findHandler(GameObject* hit) {
    // Walks from the hit object towards the root and takes the nearest match, so a hit on a
    // button's label reaches the button.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (c->isActiveAndEnabled() && !c->isDestroying() && componentCast<H>(c.get())) return c.get();
    return nullptr;
}

template <class H>
H* as(const Ref<Component>& ref) {
    return componentCast<H>(ref.get());
}

}  // namespace

// Systems stack through previous_: destroying the current one makes the one before it current
// again. That is a raw pointer, so the older system must outlive the newer.
EventSystem::EventSystem() : previous_(current_) { current_ = this; }

EventSystem::~EventSystem() {
    if (current_ == this) current_ = previous_;
}

EventSystem* EventSystem::current() { return current_; }

GameObject* EventSystem::raycast(Vec2 screenPoint) { return raycastUiTop(screenPoint).object; }

bool EventSystem::isPointerOverGameObject() { return raycast(Input::mousePosition()) != nullptr; }

Vec2 EventSystem::screenCenterOf(GameObject& object) {
    auto* rt = object.getComponent<RectTransform>();
    return rt ? rt->screenCenter() : Vec2{};
}

GameObject* EventSystem::pressedObject() const {
    Component* c = press_.get();
    return c ? c->gameObject() : nullptr;
}

void EventSystem::process() {
    Vec2 position = Input::mousePosition();
    bool down = Input::getMouseButtonDown();
    bool up = Input::getMouseButtonUp();
    // Idle frames skip the raycast; its result matters only on a press, on a release or while a
    // press is followed.
    GameObject* hit = (down || up || active_) ? raycast(position) : nullptr;
    data_.hovered = hit;
    // Down comes before up, so a press and release within one frame still make a click.
    if (down) pointerDown(position, hit);
    if (active_) pointerMove(position);
    if (active_ && up) pointerUp(position, hit, true);
    else if (active_ && !Input::getMouseButton()) pointerUp(position, hit, false);  // input was reset
}

void EventSystem::pointerDown(Vec2 position, GameObject* hit) {
    // A new press while one is still followed ends the old one first, without a click.
    if (active_) pointerUp(position, hit, false);
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = position;
    data_.hovered = hit;
    // The two searches are independent: for a button in a scroll list, press_ is the button and
    // drag_ the list.
    press_ = Ref<Component>(findHandler<PointerHandler>(hit));
    drag_ = Ref<Component>(findHandler<DragHandler>(hit));
    data_.pointerPress = pressedObject();
    data_.pointerDrag = drag_ ? drag_->gameObject() : nullptr;
    active_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    if (auto* h = as<PointerHandler>(press_)) h->onPointerDown(data_);
    if (auto* h = as<DragHandler>(drag_)) h->onInitializePotentialDrag(data_);
}

void EventSystem::pointerMove(Vec2 position) {
    data_.delta = position - data_.position;
    data_.position = position;
    // Squared lengths save a square root. With the threshold at 10, a move of (6, 8) gives 100 >=
    // 100 and counts as beyond.
    bool beyond = (position - data_.pressPosition).lengthSquared() >= dragThreshold * dragThreshold;
    if (!dragging_ && beyond) {
        // Lost even when nothing handles drags, and not regained by moving back to the start.
        eligibleForClick_ = false;
        if (auto* drag = as<DragHandler>(drag_)) {
            dragging_ = true;
            data_.dragging = true;
            // The press was taken over by a drag elsewhere (a button in a scroll list).
            if (press_.get() != drag_.get())
                if (auto* press = as<PointerHandler>(press_)) {
                    press->onPointerUp(data_);
                    // Cleared so that pointerUp does not send this component a second up event.
                    press_ = nullptr;
                    data_.pointerPress = nullptr;
                }
            drag->onBeginDrag(data_);
        }
    }
    if (dragging_ && !(data_.delta == Vec2{}))
        if (auto* drag = as<DragHandler>(drag_)) drag->onDrag(data_);
}

void EventSystem::pointerUp(Vec2 position, GameObject* hit, bool allowClick) {
    data_.position = position;
    data_.hovered = hit;
    // Looked up before onPointerUp runs, so what that handler changes cannot alter where the
    // release landed.
    Component* clickTarget = findHandler<PointerHandler>(hit);
    if (auto* press = as<PointerHandler>(press_)) {
        press->onPointerUp(data_);
        // The handler may have been destroyed by its own up event; the Ref tells.
        if (allowClick && eligibleForClick_ && press_.get() == clickTarget)
            if (auto* still = as<PointerHandler>(press_)) still->onPointerClick(data_);
    }
    if (dragging_)
        if (auto* drag = as<DragHandler>(drag_)) drag->onEndDrag(data_);
    reset();
}

void EventSystem::reset() {
    press_ = nullptr;
    drag_ = nullptr;
    active_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
    data_.dragging = false;
}

}  // namespace douse
