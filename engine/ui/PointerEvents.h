#pragma once
#include "engine/math/Vec2.h"

namespace douse {

class GameObject;

// The primary pointer as the event system hands it to handlers. Positions in screen pixels,
// origin bottom left (as Input).
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;                       // since the last event
    GameObject* pointerPress = nullptr;  // the object that took the press
    GameObject* pointerDrag = nullptr;   // the object that takes the drag
    GameObject* hovered = nullptr;       // top-most UI object under the pointer now
    bool dragging = false;
};

// Press and click for a component under the pointer. The event system looks from the hit
// object up its parents for the first active component implementing it. A click needs the press
// and the release on the same handler with no drag in between.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(PointerEventData& event) {}
    virtual void onPointerUp(PointerEventData& event) {}
    virtual void onPointerClick(PointerEventData& event) {}
};

// Dragging: found the same way (independently of the press handler, so a drag on a button in
// a scroll list scrolls the list). onInitializePotentialDrag comes at the press.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& event) {}
    virtual void onBeginDrag(PointerEventData& event) {}
    virtual void onDrag(PointerEventData& event) {}
    virtual void onEndDrag(PointerEventData& event) {}
};

}  // namespace douse
