#pragma once
#include <functional>
#include <memory>

#include "engine/math/Vec2.h"
#include "engine/time/Ease.h"

namespace douse {

class GameObject;
class Transform;
class Tween;

// Restart: every loop runs from start to end. Yoyo: every second loop runs back to the start.
enum class LoopType { Restart, Yoyo };

// A handle to a running tween; the set* and on* calls chain:
//
//   Tweens::move(transform(), {0, 3}, 0.4f).setEase(Ease::OutBack).onComplete([this] { land(); });
//
// Copies name the same tween. A default handle names none: every call is a harmless no-op.
// Settings made after the tween began (setDelay, setLoops) apply from the next step on.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle setEase(Ease ease);
    // Real time runs on while the time scale is 0.
    TweenHandle setRealTime(bool realTime = true);
    // Seconds before it starts moving; a transform tween reads its start value when it starts.
    TweenHandle setDelay(float seconds);
    // loops: how many times it plays in all; -1 forever (it then only ends by kill).
    TweenHandle setLoops(int loops, LoopType type = LoopType::Restart);
    // Called after every step that applied a value.
    TweenHandle onUpdate(std::function<void()> action);
    // Called once, after the step that reached the end value (or by kill(true)).
    TweenHandle onComplete(std::function<void()> action);
    // Killed silently (no onComplete) once that object is destroyed or being destroyed.
    // Transform tweens target their own object already.
    TweenHandle setTarget(GameObject* target);

    // Stops the tween. complete: jump to its end value and call onComplete; otherwise leave
    // the value where it is and do not call onComplete.
    void kill(bool complete = false);

    bool isActive() const;
    // Seconds it has been moving (delay excluded), over all loops.
    float elapsed() const;
    // Seconds of one loop.
    float duration() const;

    bool valid() const { return static_cast<bool>(tween_); }
    bool operator==(const TweenHandle& o) const { return tween_ == o.tween_; }

private:
    std::shared_ptr<Tween> tween_;
};

// Creating tweens. They are advanced by the Scheduler every frame after the delayed calls, in
// the order they were made, from the frame after the one they were made in; the default ease
// is OutQuad. A tween lands exactly on its end value on its last step.
class Tweens {
public:
    static TweenHandle to(float from, float to, float duration, std::function<void(float)> setter);
    // World position, from where the object is when the tween starts.
    static TweenHandle move(Transform& transform, Vec2 target, float duration);
    static TweenHandle moveLocal(Transform& transform, Vec2 target, float duration);
    // World (or local) rotation in degrees, the short way round: 350 to 10 turns +20. It ends
    // on exactly targetDegrees.
    static TweenHandle rotate(Transform& transform, float targetDegrees, float duration);
    static TweenHandle rotateLocal(Transform& transform, float targetDegrees, float duration);
    // Local scale.
    static TweenHandle scale(Transform& transform, Vec2 target, float duration);
    // Counts from one integer to another (score labels, coin counters). The value is rounded;
    // the setter is called on the first step and then only when the integer changes, and the
    // last step always leaves it on the end value.
    static TweenHandle counter(int from, int to, float duration, std::function<void(int)> setter);

    // Kills every tween targeting the object (see TweenHandle::kill).
    static void killAll(GameObject* target, bool complete = false);
    static int activeCount();
};

}  // namespace douse
