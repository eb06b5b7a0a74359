#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace douse {

// A vertical scroll list: the content RectTransform moves up and down inside the viewport
// (which clips it). Dragging moves the content with the pointer; past either end it stretches
// (Elastic: rubber-band while held, springs back over about `elasticity` seconds after) or
// stops (Clamped). Released with speed, it coasts (inertia) and slows by decelerationRate per
// second. Uses unscaled time, so lists scroll while the game is paused.
//
// verticalNormalizedPosition: 1 shows the top of the content, 0 the bottom.
class ScrollRect : public Component, public PointerHandler, public DragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // defaults to this object's rect
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to settle back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second

    float verticalNormalizedPosition();
    void setVerticalNormalizedPosition(float value);
    // The content's anchored y; changing it directly is fine (the ends are enforced next frame).
    float contentPosition();
    void setContentPosition(float y);
    float velocity() const { return velocity_; }
    void setVelocity(float v) { velocity_ = v; }
    void stopMovement() { velocity_ = 0; }
    bool isDragging() const { return dragging_; }

    RectTransform* viewRect() const;

    void lateUpdate() override;
    void onDisable() override;

    void onInitializePotentialDrag(PointerEventData& event) override;
    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onEndDrag(PointerEventData& event) override;

private:
    // Content's vertical extent in the viewport's local space, and the viewport's.
    bool bounds(float& contentMin, float& contentMax, float& viewMin, float& viewMax) const;
    // How far the content must move (canvas units) to have no gap at either end, if it moved by delta.
    float offsetFor(float delta) const;
    static float rubberDelta(float overStretching, float viewSize);

    float velocity_ = 0;
    float previousPosition_ = 0;
    bool havePrevious_ = false;
    bool dragging_ = false;
    float pointerStart_ = 0;
    float contentStart_ = 0;
};

// A spring that settles current on target in about smoothTime seconds without overshoot,
// carrying its velocity between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace douse
