/*
 * Builds tweens, hands them to the live Scheduler's TweenSet and lets handles adjust or kill them.
 * Each factory gives add a closure in two stages: the outer one runs once, when the tween starts
 * moving, and reads any start value; the inner one it returns applies the eased fraction on each
 * step. The set and the handles share ownership of the tween, so a setting made through one handle
 * reaches the tween being stepped, and a handle kept after the end can still be asked about it.
 */
#include "engine/time/Tween.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Recycling.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/time/TweenSet.h"

namespace douse {
namespace {

// Exact at both ends (t = 0 gives a, t = 1 gives b), unlike a + (b - a) * t.
float lerpExact(float a, float b, float t) { return a * (1.0f - t) + b * t; }
Vec2 lerpExact(Vec2 a, Vec2 b, float t) { return {lerpExact(a.x, b.x, t), lerpExact(a.y, b.y, t)}; }

float saneSeconds(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    Log::warning(std::string("tween ") + what + " must be a finite number of seconds >= 0; using 0");
    return 0.0f;
}

TweenHandle add(float duration, Tween::Begin begin, GameObject* target) {
    // The frame stamp makes TweenSet::step skip the tween until a later frame than the one it was
    // made in.
    auto tween = std::allocate_shared<Tween>(RecyclingAllocator<Tween>(), saneSeconds(duration, "duration"),
                                             std::move(begin), Time::frameCount());
    if (target) {
        tween->hasTarget = true;
        tween->target = Ref<GameObject>(target);
    }
    Scheduler* scheduler = Scheduler::instance();
    if (!scheduler) {
        Log::error("tween made without a Scheduler; it never runs");
        // Leaves the handle valid but inactive, so chained settings still work and isActive
        // answers false.
        tween->kill(false);
    } else {
        scheduler->tweens().add(tween);
    }
    return TweenHandle(tween);
}

TweenHandle rotation(Transform& transform, float targetDegrees, float duration, bool local) {
    Transform* tr = &transform;
    return add(duration, [tr, targetDegrees, local]() -> Tween::Applier {
        float from = local ? tr->localRotation() : tr->rotation();
        float turn = deltaAngle(from, targetDegrees);
        return [tr, from, turn, targetDegrees, local](float e) {
            // The sum would end a turn from 350 to 10 at 370, so the last step sets the requested
            // angle itself.
            float r = e == 1.0f ? targetDegrees : from + turn * e;
            if (local) tr->setLocalRotation(r);
            else tr->setRotation(r);
        };
    }, &transform.gameObject());
}

}  // namespace

TweenHandle TweenHandle::setEase(Ease ease) {
    if (tween_) tween_->ease = ease;
    return *this;
}

TweenHandle TweenHandle::setRealTime(bool realTime) {
    if (tween_) tween_->realTime = realTime;
    return *this;
}

TweenHandle TweenHandle::setDelay(float seconds) {
    // Raising the delay on a moving tween holds it again: with 1 second already served, a new
    // delay of 3 pauses it for 2 more, and the time it has moved is kept.
    if (tween_) tween_->delay = saneSeconds(seconds, "delay");
    return *this;
}

TweenHandle TweenHandle::setLoops(int loops, LoopType type) {
    if (!tween_) return *this;
    // A count of 0 would end the tween on its first moving step, since the total playing time
    // would be 0.
    if (loops == 0 || loops < -1) {
        Log::warning("tween loops must be -1 (forever) or at least 1; got " + std::to_string(loops) +
                     ", using 1");
        loops = 1;
    }
    // Lowering the count can end a running tween: at 2.5 seconds with a duration of 1, setting 2
    // loops makes the next step finish it and set elapsed back to 2.
    tween_->loops = loops;
    tween_->loopType = type;
    return *this;
}

TweenHandle TweenHandle::onUpdate(std::function<void()> action) {
    if (tween_) tween_->onUpdate = std::move(action);
    return *this;
}

TweenHandle TweenHandle::onComplete(std::function<void()> action) {
    // On a tween that has already ended the action is stored but never called.
    if (tween_) tween_->onComplete = std::move(action);
    return *this;
}

TweenHandle TweenHandle::setTarget(GameObject* target) {
    if (tween_) {
        // An empty Ref alone can't tell "no target" from "target destroyed"; the flag does, so
        // passing null frees the tween from any object's lifetime.
        tween_->hasTarget = target != nullptr;
        tween_->target = Ref<GameObject>(target);
    }
    return *this;
}

void TweenHandle::kill(bool complete) {
    // Completing lands where the last loop ends: a Yoyo tween of 2 loops finishes at its start
    // value, because its second loop runs backward. A tween still in its delay reads its start
    // value first.
    if (tween_) tween_->kill(complete);
}

bool TweenHandle::isActive() const { return tween_ && tween_->isActive(); }
float TweenHandle::elapsed() const { return tween_ ? tween_->elapsed() : 0.0f; }
float TweenHandle::duration() const { return tween_ ? tween_->duration() : 0.0f; }

TweenHandle Tweens::to(float from, float to, float duration, std::function<void(float)> setter) {
    if (!setter) Log::warning("Tweens::to without a setter; it only keeps time");
    return add(duration, [from, to, setter = std::move(setter)]() -> Tween::Applier {
        return [from, to, setter](float e) {
            // Calling an empty std::function throws, so the check lets a tween without a setter
            // run just for its callbacks.
            if (setter) setter(lerpExact(from, to, e));
        };
    }, nullptr);
}

TweenHandle Tweens::move(Transform& transform, Vec2 target, float duration) {
    Transform* tr = &transform;
    return add(duration, [tr, target]() -> Tween::Applier {
        Vec2 from = tr->position();
        return [tr, from, target](float e) { tr->setPosition(lerpExact(from, target, e)); };
    }, &transform.gameObject());
}

TweenHandle Tweens::moveLocal(Transform& transform, Vec2 target, float duration) {
    Transform* tr = &transform;
    return add(duration, [tr, target]() -> Tween::Applier {
        Vec2 from = tr->localPosition();
        return [tr, from, target](float e) { tr->setLocalPosition(lerpExact(from, target, e)); };
    }, &transform.gameObject());
}

TweenHandle Tweens::rotate(Transform& transform, float targetDegrees, float duration) {
    return rotation(transform, targetDegrees, duration, false);
}

TweenHandle Tweens::rotateLocal(Transform& transform, float targetDegrees, float duration) {
    return rotation(transform, targetDegrees, duration, true);
}

TweenHandle Tweens::scale(Transform& transform, Vec2 target, float duration) {
    Transform* tr = &transform;
    return add(duration, [tr, target]() -> Tween::Applier {
        // Read after any delay, so a tween delayed until another has finished continues from the
        // scale that one left.
        Vec2 from = tr->localScale();
        return [tr, from, target](float e) { tr->setLocalScale(lerpExact(from, target, e)); };
    }, &transform.gameObject());
}

TweenHandle Tweens::counter(int from, int to, float duration, std::function<void(int)> setter) {
    if (!setter) Log::warning("Tweens::counter without a setter; it only keeps time");
    return add(duration, [from, to, setter = std::move(setter)]() -> Tween::Applier {
        // The closure is mutable because last must survive between steps; it starts empty so that
        // the first step reports its value even when that equals from.
        return [from, to, setter, last = std::optional<int>()](float e) mutable {
            // Double: large counts stay exact; rounding reaches `to` at e = 1.
            int value = static_cast<int>(std::lround(from + (static_cast<double>(to) - from) * e));
            // Counting 0 to 3, fractions 0.4 and 0.45 give 1.2 and 1.35; both round to 1, so the
            // second one makes no call.
            if (last == value) return;
            last = value;
            if (setter) setter(value);
        };
    }, nullptr);
}

void Tweens::killAll(GameObject* target, bool complete) {
    // A null target kills nothing; it does not stand for tweens without a target.
    if (Scheduler* s = Scheduler::instance()) s->tweens().killAll(target, complete);
}

int Tweens::activeCount() {
    Scheduler* s = Scheduler::instance();
    // A tween whose target is gone is no longer counted, even before the next step removes it from
    // the set.
    return s ? s->tweens().activeCount() : 0;
}

}  // namespace douse
