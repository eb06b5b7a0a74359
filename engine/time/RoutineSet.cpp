#include "engine/time/RoutineSet.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace douse {
namespace {

// Float frame times summed over many frames fall a hair short of round numbers; a wait this
// close to its end counts as over, so 60 frames of 1/60 s make one second.
constexpr double kTimeEpsilon = 1e-5;

bool componentAlive(const Component* c) {
    return c && !c->isDestroying() && c->gameObject() && c->gameObject()->activeInHierarchy();
}

}  // namespace

RoutineSet::~RoutineSet() { clear(); }

void RoutineSet::clear() {
    // Destroying a frame runs the routine's destructors, which may start or stop routines.
    for (size_t i = 0; i < states_.size(); ++i) {
        states_[i]->finished = true;
        destroyFrame(*states_[i]);
    }
    states_.clear();
}

RoutineHandle RoutineSet::start(Component* owner, Routine routine) {
    if (!routine.valid()) {
        Log::warning("Routines::start with an empty routine (already started?)");
        return {};
    }
    if (owner && !componentAlive(owner)) {
        Log::warning("Routines::start: owner '" + owner->typeName() +
                     "' is inactive or being destroyed; the routine does not run");
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    RoutineState& s = *state;
    s.id = nextId_++;
    s.owned = owner != nullptr;
    s.owner = Ref<Component>(owner);
    s.top = routine.release();
    s.top.promise().state = &s;
    s.leaf = s.top;
    states_.push_back(std::move(state));
    RoutineHandle handle{s.id};
    resume(s);  // as far as its first wait, now
    return handle;
}

RoutineState* RoutineSet::find(RoutineHandle handle) const {
    if (!handle.valid()) return nullptr;
    for (const auto& s : states_)
        if (s->id == handle.id) return s.get();
    return nullptr;
}

bool RoutineSet::ownerAlive(const RoutineState& s) { return !s.owned || componentAlive(s.owner.get()); }

void RoutineSet::stop(RoutineHandle handle) {
    if (RoutineState* s = find(handle)) stop(*s);
}

void RoutineSet::stopAll(Component* owner) {
    if (!owner) return;
    // By index: destroying a frame may start or stop routines.
    for (size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        if (s.owned && s.owner.get() == owner) stop(s);
    }
}

void RoutineSet::stop(RoutineState& s) {
    if (s.finished && !s.top) return;
    if (s.running) {
        // Its own code is on the call stack: the frame cannot go now.
        s.stopRequested = true;
        return;
    }
    s.finished = true;
    destroyFrame(s);
}

void RoutineSet::destroyFrame(RoutineState& s) {
    Routine::Handle top = s.top;
    s.top = {};
    s.leaf = {};
    s.wait.predicate = nullptr;
    // Destroys nested frames too: they are owned by the awaiting frames.
    if (top) top.destroy();
}

bool RoutineSet::isRunning(RoutineHandle handle) const {
    RoutineState* s = find(handle);
    return s && !s->finished && !s->stopRequested && ownerAlive(*s);
}

int RoutineSet::runningCount() const {
    return static_cast<int>(std::count_if(states_.begin(), states_.end(), [](const auto& s) {
        return !s->finished && !s->stopRequested && ownerAlive(*s);
    }));
}

bool RoutineSet::isDue(RoutineState& s, float scaledDelta, float realDelta, int64_t frame) {
    RoutineWait& w = s.wait;
    if (w.frame >= frame) return false;  // began this frame
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::Seconds:
            w.remaining -= w.mode == TimeMode::Scaled ? scaledDelta : realDelta;
            return w.remaining <= kTimeEpsilon;
        case RoutineWait::Kind::Until: return !w.predicate || w.predicate();
    }
    return true;
}

void RoutineSet::resume(RoutineState& s) {
    std::coroutine_handle<> leaf = s.leaf;
    s.running = true;
    leaf.resume();
    s.running = false;
    if (s.finished || s.stopRequested || !ownerAlive(s)) {
        s.finished = true;
        destroyFrame(s);
    }
}

void RoutineSet::step(float scaledDelta, float realDelta, int64_t frame) {
    // Routines started during this step are not stepped (their waits began this frame anyway).
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *states_[i];
        if (s.finished) continue;
        if (!ownerAlive(s)) {
            stop(s);
            continue;
        }
        if (isDue(s, scaledDelta, realDelta, frame)) resume(s);
    }
    std::erase_if(states_, [](const auto& s) { return s->finished && !s->running; });
}

}  // namespace douse
