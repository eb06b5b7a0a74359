/*
 * Each frame lateUpdate springs or coasts the content when no drag is held, or estimates velocity_
 * from its motion during one, so a released list carries on at that speed. Drag handlers place the
 * content from a stored start point instead of adding up steps. Both paths, like the normalized
 * position, measure through bounds, and offsetFor turns those extents into the correction that
 * closes a gap.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace douse {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) for a critically damped spring. With smoothTime 0.1 and dt 0.05, omega
    // is 20, x is 1 and e is 1 / 2.715, about 0.368.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // No overshoot past the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0;
    }
    return result;
}

RectTransform* ScrollRect::viewRect() const {
    if (auto* v = viewport.get()) return v;
    return gameObject()->getComponent<RectTransform>();
}

// Returns false, with the outputs unset, when a rect is missing or the view's matrix has no
// inverse; callers must not read them then.
bool ScrollRect::bounds(float& contentMin, float& contentMax, float& viewMin, float& viewMax) const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return false;
    UiRect view = v->rect();
    UiMatrix toView;
    if (!v->pixelMatrix().inverse(toView)) return false;
    UiMatrix contentToView = toView * c->pixelMatrix();
    UiRect r = c->rect();
    float y0 = contentToView.apply(r.min()).y, y1 = contentToView.apply(r.max()).y;
    contentMin = std::min(y0, y1);
    contentMax = std::max(y0, y1);
    viewMin = view.y;
    viewMax = view.y + view.height;
    // Content shorter than the view behaves as if it were as tall, growing away from its pivot.
    float excess = (viewMax - viewMin) - (contentMax - contentMin);
    // A view from 0 to 400 and content from 100 to 400 with pivot 1 leave an excess of 100, all
    // added below, so the content counts as 0 to 400 and needs no correction.
    if (excess > 0) {
        float pivot = c->pivot().y;
        contentMin -= excess * pivot;
        contentMax += excess * (1 - pivot);
    }
    return true;
}

float ScrollRect::offsetFor(float delta) const {
    if (movementType == MovementType::Unrestricted) return 0;
    float cMin, cMax, vMin, vMax;
    if (!bounds(cMin, cMax, vMin, vMax)) return 0;
    // bounds sees the content where it is now, so delta stands for a move not yet applied.
    cMin += delta;
    cMax += delta;
    float minOffset = vMin - cMin, maxOffset = vMax - cMax;
    if (minOffset < -0.001f) return minOffset;  // a gap below the content: move it down
    if (maxOffset > 0.001f) return maxOffset;   // a gap above the content: move it up
    return 0;
}

// Maps an overshoot to the part that shows, which approaches viewSize but stays below it. An
// overshoot of 100 in a view of 400 shows about 48.
float ScrollRect::rubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

float ScrollRect::contentPosition() {
    RectTransform* c = content.get();
    return c ? c->anchoredPosition().y : 0;
}

void ScrollRect::setContentPosition(float y) {
    if (RectTransform* c = content.get()) c->setAnchoredPosition({c->anchoredPosition().x, y});
}

float ScrollRect::verticalNormalizedPosition() {
    float cMin, cMax, vMin, vMax;
    if (!bounds(cMin, cMax, vMin, vMax)) return 0;
    float range = (cMax - cMin) - (vMax - vMin);
    // Content that fits has no range to divide by, so the answer is one of the two ends.
    if (range <= 0.001f) return vMin > cMin ? 1.0f : 0.0f;
    return (vMin - cMin) / range;
}

void ScrollRect::setVerticalNormalizedPosition(float value) {
    float cMin, cMax, vMin, vMax;
    RectTransform* c = content.get();
    if (!c || !bounds(cMin, cMax, vMin, vMax)) return;
    float range = (cMax - cMin) - (vMax - vMin);
    // At 1 the content's bottom lies a full range below the view's, which lines up the tops; at 0
    // the bottoms meet.
    float wantedMin = vMin - std::clamp(value, 0.0f, 1.0f) * std::max(0.0f, range);
    setContentPosition(contentPosition() + (wantedMin - cMin));
    velocity_ = 0;
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    float position = contentPosition();
    float offset = offsetFor(0);
    if (!dragging_ && (offset != 0 || velocity_ != 0) && dt > 0) {
        if (movementType == MovementType::Elastic && offset != 0) {
            float speed = velocity_;
            position = smoothDamp(position, position + offset, speed, elasticity, dt);
            // Cutting off the last trace of speed lets the list come to rest instead of creeping.
            if (std::abs(speed) < 1) speed = 0;
            velocity_ = speed;
        } else if (inertia) {
            // Raising the rate to dt makes the slowdown independent of frame rate: 0.135 over half
            // a second keeps about 0.37.
            velocity_ *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_) < 1) velocity_ = 0;
            position += velocity_ * dt;
        } else {
            velocity_ = 0;
        }
        // Must run before the content moves, since offsetFor takes the distance from its present
        // position.
        if (movementType == MovementType::Clamped) position += offsetFor(position - contentPosition());
        setContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0 && havePrevious_) {
        float newVelocity = (contentPosition() - previousPosition_) / dt;
        // Blends towards the measured speed so one uneven frame does not set the release speed;
        // from dt 0.1 upwards the new value replaces the old.
        velocity_ += (newVelocity - velocity_) * std::min(1.0f, dt * 10);
    }
    previousPosition_ = contentPosition();
    havePrevious_ = true;
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = 0;
}

// Ends coasting, though elastic content past an end still springs back until the drag begins.
void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity_ = 0; }

void ScrollRect::onBeginDrag(PointerEventData& event) {
    RectTransform* v = viewRect();
    Vec2 local;
    // From the press point, so the content stays under the finger once past the drag threshold.
    if (!content || !v || !v->screenToLocal(event.pressPosition, local)) return;
    dragging_ = true;
    pointerStart_ = local.y;
    contentStart_ = contentPosition();
}

void ScrollRect::onDrag(PointerEventData& event) {
    RectTransform* v = viewRect();
    Vec2 local;
    if (!dragging_ || !v || !v->screenToLocal(event.position, local)) return;
    float position = contentStart_ + (local.y - pointerStart_);
    float offset = offsetFor(position - contentPosition());
    // Keep the content inside the view; elastic lets a rubber-banded part of the overshoot show.
    position += offset;
    // offset points back to the edge, so subtracting its rubber-banded size moves the content out
    // again, by less than the pointer went.
    if (movementType == MovementType::Elastic && offset != 0) position -= rubberDelta(offset, v->rect().height);
    setContentPosition(position);
}

// velocity_ is kept for lateUpdate to coast or spring with.
void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace douse
