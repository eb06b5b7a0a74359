#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace douse {

class GameObject;
class Rigidbody2D;

// Drives a kinematic body along waypoints at a steady speed (world units per second): to the
// end and back the same way, or round in a loop with isCircle. Each leg sets the velocity once,
// along the line between its two waypoints, and ends when the body is within kArriveDistance of
// the leg's end or has passed it; the body is never snapped onto a waypoint. A switch can stop
// it where it is, set it going again along the same leg, or send it back the way it came; one
// disabled in the scene waits for its switch to start it.
class Move : public Component {
public:
    static constexpr float kArriveDistance = 0.1f;

    std::vector<Ref<GameObject>> pos;  // the waypoints, in order
    float speed = 0.0f;
    bool isCircle = false;
    int32_t indexStart = 0;  // route indices of the current leg
    int32_t indexEnd = 0;
    std::vector<Ref<GameObject>> temp;  // the route built from pos
    Ref<Rigidbody2D> rb;

    void start() override;
    // Builds the route, puts the body on the first waypoint and starts the first leg (a route
    // already under way is dropped).
    void move();

    // Halts the body where it is; resume() goes on along the same leg.
    void stop();
    // Sets a stopped body going again; a mover disabled in the scene is enabled and so starts.
    void resume();
    // Turns back along the current leg, and walks the route backwards from then on.
    void reverse();
    bool isStopped() const { return stopped_; }

private:
    Routine realMove();
    // Whether the current leg is still under way (target ahead and not yet reached).
    bool legUnderWay(Vec2 target) const;
    bool routePoint(int32_t index, Vec2& out) const;

    int32_t nextIndex(int32_t index) const;

    RoutineHandle legs_;
    int32_t step_ = 1;  // +1 along the route, -1 once reversed
    bool stopped_ = false;
};

}  // namespace douse
