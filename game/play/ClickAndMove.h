#pragma once
#include <string>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/HandlerList.h"

namespace douse {

class GameObject;

// Drags "clickable_movable" objects along their MoveTrail with the primary pointer; a press
// released without dragging more than 0.5 units removes the object instead.
class ClickAndMove : public Component {
public:
    static constexpr float kDragThreshold = 0.5f;     // world units
    static constexpr float kOnSegmentTolerance = 0.1f;  // world units

    std::string particles;  // removal effect template
    HandlerList<void(GameObject*)> onDismiss;
    Ref<GameObject> downObj;
    Vec2 downPos;
    bool move = false;
    Vec2 start;
    Vec2 end;

    // The point of the segment p1-p2 nearest to point (the foot of the perpendicular when it
    // lies on the segment within the tolerance, else the nearer end).
    static Vec2 Point2LinePoint(Vec2 point, Vec2 linePoint1, Vec2 linePoint2);

    void update() override;

private:
    void press();
    void release();
    void drag();
};

}  // namespace douse
