#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/InplaceFunction.h"
#include "engine/scene/Ref.h"
#include "engine/time/Tween.h"

namespace douse {

// One tween's settings and progress. What it drives is hidden behind two functions: begin
// reads the start value (when the delay is over) and returns the function that applies eased
// progress, where 0 is the start value and 1 exactly the end value.
class Tween {
public:
    // Held inside the tween: a tween costs no allocation besides its own recycled block.
    using Applier = InplaceFunction<void(float eased)>;
    using Begin = InplaceFunction<Applier()>;

    Tween(float duration, Begin begin, int64_t createdFrame);

    Ease ease = Ease::OutQuad;
    bool realTime = false;
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    bool hasTarget = false;
    Ref<GameObject> target;

    float duration() const { return duration_; }
    float elapsed() const { return static_cast<float>(elapsed_); }
    bool isActive() const;
    int64_t createdFrame() const { return createdFrame_; }
    bool targets(const GameObject* object) const { return hasTarget && target.get() == object; }

    void advance(float delta);
    void kill(bool complete);

private:
    bool targetGone() const;
    void startMoving();
    void applyAt(bool atEnd);

    float duration_;
    Begin begin_;
    Applier apply_;
    int64_t createdFrame_;
    double delayElapsed_ = 0.0;
    double elapsed_ = 0.0;
    bool started_ = false;
    bool active_ = true;
};

// The scheduler's tweens, in creation order.
class TweenSet {
public:
    void add(std::shared_ptr<Tween> tween) { tweens_.push_back(std::move(tween)); }
    void killAll(const GameObject* target, bool complete);
    int activeCount() const;
    void clear() { tweens_.clear(); }

    void step(float scaledDelta, float realDelta, int64_t frame);

private:
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace douse
