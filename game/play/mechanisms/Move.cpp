#include "game/play/mechanisms/Move.h"

#include <utility>

#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace douse {

void Move::start() {
    Rigidbody2D* body = gameObject()->getComponent<Rigidbody2D>();
    if (!body) body = gameObject()->addComponent<Rigidbody2D>();
    body->setBodyType(RigidbodyType2D::Kinematic);
    rb = Ref<Rigidbody2D>(body);
    move();
}

void Move::move() {
    Routines::stop(legs_);
    temp.clear();
    for (auto& p : pos)
        if (p) temp.push_back(p);
    if (temp.size() != pos.size())
        Log::warning("Move on \"" + gameObject()->path() + "\": missing waypoints are left out");
    if (temp.size() < 2 || !rb) {
        temp.clear();
        if (rb) rb->setVelocity({});
        return;
    }
    if (!isCircle)
        for (size_t i = temp.size() - 2; i >= 1; --i) temp.push_back(temp[i]);
    rb->setPosition(temp[0]->transform().position());
    indexStart = 0;
    indexEnd = 1;
    step_ = 1;
    stopped_ = false;
    legs_ = Routines::start(this, realMove());
}

void Move::stop() {
    if (stopped_) return;
    stopped_ = true;
    Routines::stop(legs_);
    if (auto* body = rb.get()) body->setVelocity({});
}

void Move::resume() {
    if (!enabled()) {
        stopped_ = false;
        setEnabled(true);  // waiting in the scene: its start builds the route and sets off
        return;
    }
    if (!stopped_) return;
    stopped_ = false;
    if (temp.size() >= 2 && rb) legs_ = Routines::start(this, realMove());
}

void Move::reverse() {
    if (temp.size() < 2) return;
    std::swap(indexStart, indexEnd);
    step_ = -step_;
    if (stopped_) return;
    Routines::stop(legs_);
    legs_ = Routines::start(this, realMove());
}

int32_t Move::nextIndex(int32_t index) const {
    const auto n = static_cast<int32_t>(temp.size());
    return ((index + step_) % n + n) % n;
}

bool Move::routePoint(int32_t index, Vec2& out) const {
    GameObject* marker = temp[static_cast<size_t>(index)].get();
    if (!marker) return false;
    out = marker->transform().position();
    return true;
}

bool Move::legUnderWay(Vec2 target) const {
    Vec2 toTarget = target - transform().position();
    if (toTarget.length() < kArriveDistance) return false;
    // Within 90 degrees of the velocity: still ahead. A body at rest counts as heading there.
    return Vec2::dot(rb->velocity(), toTarget) >= 0.0f;
}

// One leg after the other, forever. A route whose waypoints all lie within the arrival
// distance of each other would end every leg at once; after a whole lap inside one frame the
// next leg waits for the next frame instead of spinning.
Routine Move::realMove() {
    const auto routeLength = static_cast<int32_t>(temp.size());
    int64_t frame = -1;
    int32_t legsThisFrame = 0;
    for (;;) {
        Vec2 from, to;
        Rigidbody2D* body = rb.get();
        if (!body || !routePoint(indexStart, from) || !routePoint(indexEnd, to)) {
            if (body) body->setVelocity({});
            Log::warning("Move on \"" + gameObject()->path() + "\": a waypoint or the body is gone; it stops");
            co_return;
        }
        body->setVelocity((to - from).normalized() * speed);
        while (legUnderWay(to)) {
            co_await nextFrame();
            if (!rb || !routePoint(indexEnd, to)) break;
        }
        indexStart = nextIndex(indexStart);
        indexEnd = nextIndex(indexEnd);
        if (Time::frameCount() != frame) {
            frame = Time::frameCount();
            legsThisFrame = 0;
        }
        if (++legsThisFrame >= routeLength) co_await nextFrame();
    }
}

}  // namespace douse
