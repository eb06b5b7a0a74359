#include "engine/time/TweenSet.h"

#include <algorithm>
#include <cmath>

namespace douse {
namespace {

// Summed float frame times fall a hair short of round numbers; see RoutineSet.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

Tween::Tween(float duration, Begin begin, int64_t createdFrame)
    : duration_(duration), begin_(std::move(begin)), createdFrame_(createdFrame) {}

bool Tween::targetGone() const {
    if (!hasTarget) return false;
    GameObject* go = target.get();
    return !go || go->isDestroying();
}

bool Tween::isActive() const { return active_ && !targetGone(); }

void Tween::startMoving() {
    started_ = true;
    if (begin_) apply_ = begin_();
}

void Tween::applyAt(bool atEnd) {
    if (!apply_) return;
    double cycle = 0.0;
    float t = 1.0f;
    if (atEnd) {
        cycle = std::max(loops, 1) - 1;
    } else if (duration_ > 0.0f) {
        cycle = std::floor(elapsed_ / duration_);
        t = static_cast<float>((elapsed_ - cycle * duration_) / duration_);
    }
    bool backward = loopType == LoopType::Yoyo && std::fmod(cycle, 2.0) == 1.0;
    apply_(applyEase(ease, backward ? 1.0f - t : t));
}

void Tween::advance(float delta) {
    if (!isActive()) {
        active_ = false;
        return;
    }
    double d = std::max(0.0, static_cast<double>(delta));
    if (delayElapsed_ + kTimeEpsilon < delay) {
        double need = delay - delayElapsed_;
        if (d + kTimeEpsilon < need) {
            delayElapsed_ += d;
            return;
        }
        delayElapsed_ = delay;
        d = std::max(0.0, d - need);  // the rest of the frame already moves it
    }
    if (!started_) startMoving();
    elapsed_ += d;
    // A zero duration, even looping forever, ends on its first step.
    bool atEnd = duration_ <= 0.0f ||
                 (loops >= 0 && elapsed_ + kTimeEpsilon >= static_cast<double>(duration_) * loops);
    if (atEnd) elapsed_ = static_cast<double>(duration_) * std::max(loops, 1);
    applyAt(atEnd);
    // Copies: a callback may replace itself through the handle.
    if (auto update = onUpdate) update();
    if (atEnd && active_) {
        active_ = false;
        if (auto complete = onComplete) complete();
    }
}

void Tween::kill(bool complete) {
    if (!active_) return;
    active_ = false;
    if (!complete || targetGone()) return;
    if (!started_) startMoving();
    if (loops >= 0) elapsed_ = static_cast<double>(duration_) * std::max(loops, 1);
    applyAt(true);
    if (auto done = onComplete) done();
}

void TweenSet::killAll(const GameObject* target, bool complete) {
    if (!target) return;
    // Copy: onComplete may create or kill tweens.
    auto tweens = tweens_;
    for (auto& t : tweens)
        if (t->targets(target)) t->kill(complete);
}

int TweenSet::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->isActive(); }));
}

void TweenSet::step(float scaledDelta, float realDelta, int64_t frame) {
    // Tweens made during this step (in callbacks) are appended and wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> t = tweens_[i];  // kept alive through its callbacks
        if (t->createdFrame() >= frame) continue;
        t->advance(t->realTime ? realDelta : scaledDelta);
    }
    std::erase_if(tweens_, [](const auto& t) { return !t->isActive(); });
}

}  // namespace douse
