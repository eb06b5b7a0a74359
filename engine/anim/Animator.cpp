/*
 * Plays layered state machines of animation clips on an object and its descendants. Each update
 * advances every layer in turn: it moves the state's time, sends the clip events passed on the
 * way, writes the pose, and then takes at most one transition. The controller is loaded on first
 * use, and most public calls go through ensureController for that reason. Event receivers may
 * change state or swap the controller in the middle of a step, so the code holds the controller by
 * shared pointer and compares a per-layer generation number after each callback.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace douse {
namespace {

// A huge step over a tiny looping clip must not stall the frame.
constexpr double kMaxLoopsPerStep = 10000.0;

}  // namespace

void Animator::setController(const std::string& path) {
    // ensureController loads when this differs from loadedPath_, so setting the same path again
    // keeps the current states and parameters.
    controllerPath = path;
    ensureController();
}

void Animator::setController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    controllerPath = controller_ ? controller_->path : std::string{};
    // Marking the path as loaded stops ensureController from replacing the given controller with
    // one read from a file.
    loadedPath_ = controllerPath;
    loadTried_ = true;
    resetToDefaults();
}

const AnimatorController* Animator::controller() const {
    ensureController();
    return controller_.get();
}

// Loads once per path. A null result is remembered too, so a failed load is not repeated every
// frame until the path changes.
bool Animator::ensureController() const {
    if (!loadTried_ || loadedPath_ != controllerPath) {
        loadTried_ = true;
        loadedPath_ = controllerPath;
        controller_ = controllerPath.empty() ? nullptr : AnimatorControllerLoader::load(controllerPath);
        resetToDefaults();
    }
    return controller_ != nullptr;
}

void Animator::resetToDefaults() const {
    triggers_.clear();
    bools_.clear();
    layers_.clear();
    if (!controller_) return;
    bools_ = controller_->boolDefaults;
    // The layers must exist before enterState, which indexes into them.
    layers_.resize(controller_->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i)
        enterState(static_cast<int>(i), controller_->layers[i].defaultState, 0.0);
}

void Animator::enterState(int layer, int state, double normalized) const {
    LayerState& ls = layers_[layer];
    ls.state = state;
    // Time is kept in seconds: 0.5 of a 2 s clip starts at 1 s.
    ls.time = normalized * controller_->layers[layer].states[state].clipLength();
    // Makes the next step include events lying exactly on the start time.
    ls.entered = true;
    // Counts entries rather than states, so re-entering the same state is noticed as well.
    ++ls.generation;
}

// Parameters set before the first update must survive the controller's first load, which
// resets them to the file's defaults.
void Animator::setTrigger(const std::string& name) {
    ensureController();
    triggers_.insert(name);
}
void Animator::resetTrigger(const std::string& name) { triggers_.erase(name); }
bool Animator::isTriggerSet(const std::string& name) const { return triggers_.contains(name); }
void Animator::setBool(const std::string& name, bool value) {
    ensureController();
    bools_[name] = value;
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// An unknown state or layer logs a warning and leaves the current state running. The pose and
// events of the new state wait for the next step.
void Animator::play(const std::string& stateName, int layer, float normalizedTime) {
    if (!ensureController()) return;
    int state = layer >= 0 && layer < layerCount() ? controller_->layers[layer].findState(stateName) : -1;
    if (state < 0) {
        Log::warning("Animator on " + (gameObject() ? gameObject()->path() : std::string("?")) +
                     ": no state \"" + stateName + "\" in layer " + std::to_string(layer));
        return;
    }
    enterState(layer, state, std::max(0.0f, normalizedTime));
}

int Animator::layerCount() const { return ensureController() ? static_cast<int>(layers_.size()) : 0; }

std::string Animator::currentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return controller_->layers[layer].states[layers_[layer].state].name;
}

bool Animator::isInState(const std::string& stateName, int layer) const {
    return layer >= 0 && layer < layerCount() && currentStateName(layer) == stateName;
}

float Animator::normalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    float length = currentClipLength(layer);
    // Time is not wrapped, so 3 s into a looping 2 s clip gives 1.5. A state without length
    // reports 1, as if finished.
    return length > 0.0f ? static_cast<float>(layers_[layer].time / length) : 1.0f;
}

// Layers are searched in order and the first state with this name decides.
float Animator::clipLength(const std::string& stateName) const {
    if (!ensureController()) return 0.0f;
    for (const AnimatorLayer& layer : controller_->layers)
        if (int s = layer.findState(stateName); s >= 0) return layer.states[s].clipLength();
    return 0.0f;
}

float Animator::currentClipLength(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return controller_->layers[layer].states[layers_[layer].state].clipLength();
}

void Animator::onEnable() {
    // The first enable resets nothing, so parameters set before it survive; a later one starts
    // over unless keepStateOnDisable is set.
    if (wasDisabled_ && !keepStateOnDisable && loadTried_) resetToDefaults();
    wasDisabled_ = false;
}

void Animator::onDisable() { wasDisabled_ = true; }

void Animator::update() {
    step(updateMode == UpdateMode::Normal ? Time::deltaTime() : Time::unscaledDeltaTime());
}

void Animator::step(float seconds) {
    if (!ensureController()) return;
    AnimatorControllerPtr keep = controller_;  // event receivers may swap the controller
    for (size_t i = 0; i < keep->layers.size(); ++i) {
        if (controller_ != keep) return;
        // A negative speed or step counts as zero.
        stepLayer(static_cast<int>(i), std::max(0.0f, seconds * speed));
    }
}

void Animator::stepLayer(int layerIndex, float seconds) {
    // Keeps state and its clip alive even if a receiver replaces the controller.
    AnimatorControllerPtr keep = controller_;
    const AnimatorState& state = keep->layers[layerIndex].states[layers_[layerIndex].state];
    LayerState& ls = layers_[layerIndex];
    double from = ls.time;
    double to = from + static_cast<double>(seconds) * state.speed;
    bool includeFrom = ls.entered;
    // Stored before the events go out, so receivers read the new time and a jump made by one of
    // them is not overwritten.
    ls.time = to;
    ls.entered = false;
    int generation = ls.generation;

    std::vector<Fired> events;
    collectEvents(state, from, to, includeFrom, events);
    dispatch(layerIndex, events);
    // A receiver that jumped to another state (or swapped the controller) takes over.
    if (controller_ != keep || layers_[layerIndex].generation != generation) return;
    applyPose(state, to);

    // Time left over past the exit point is not carried into the next state, which starts at the
    // transition's offset.
    if (const AnimatorTransition* t = chooseTransition(layerIndex, from, to)) takeTransition(layerIndex, *t);
}

// A transition without conditions passes, leaving the choice to its exit time. Triggers are only
// looked at here; takeTransition uses them up.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const TransitionCondition& c : t.conditions) {
        if (c.kind == TransitionCondition::Kind::Trigger) {
            if (!triggers_.contains(c.parameter)) return false;
        } else if (getBool(c.parameter) != c.value) {
            return false;
        }
    }
    return true;
}

bool Animator::exitTimeReached(const AnimatorTransition& t, const AnimatorState& state, double from,
                               double to) const {
    if (!t.hasExitTime) return true;
    double length = state.clipLength();
    if (length <= 0.0) return true;
    double a = from / length, b = to / length, e = t.exitTime;
    // From 0.9 to 1.3 with exit time 0.25, n is 1 and 1.25 is within the step, so it counts as
    // reached.
    if (state.clip->loop && e < 1.0) {
        // Each loop passes the fraction once: is there a loop n with a < n + e <= b?
        double n = std::max(0.0, std::floor(a - e) + 1.0);
        return n + e <= b;
    }
    // Without a loop, or with an exit time of 1 or more, the point stays reached once passed, so
    // conditions may come true later.
    return b >= e;
}

const AnimatorTransition* Animator::chooseTransition(int layerIndex, double from, double to) const {
    const AnimatorLayer& layer = controller_->layers[layerIndex];
    int current = layers_[layerIndex].state;
    const AnimatorState& state = layer.states[current];
    // Transitions from any state go before the state's own, and within each list the earlier one
    // wins.
    for (const AnimatorTransition& t : layer.anyState) {
        if (t.to == current && !t.canTransitionToSelf) continue;
        if (conditionsHold(t) && exitTimeReached(t, state, from, to)) return &t;
    }
    for (const AnimatorTransition& t : state.transitions)
        if (conditionsHold(t) && exitTimeReached(t, state, from, to)) return &t;
    return nullptr;
}

void Animator::takeTransition(int layerIndex, const AnimatorTransition& t) {
    // Triggers are cleared before the entry events fire, so one set again by a receiver stays set
    // for a later step.
    for (const TransitionCondition& c : t.conditions)
        if (c.kind == TransitionCondition::Kind::Trigger) triggers_.erase(c.parameter);
    AnimatorControllerPtr keep = controller_;
    enterState(layerIndex, t.to, t.offset);
    // The new state starts this frame: its entry events fire and its first pose shows.
    const AnimatorState& state = keep->layers[layerIndex].states[t.to];
    LayerState& ls = layers_[layerIndex];
    // The start events are collected just below; left true, the flag would fire them again on the
    // next step.
    ls.entered = false;
    int generation = ls.generation;
    double at = ls.time;
    std::vector<Fired> events;
    // With equal ends and the start included, only events exactly at the entry time are due.
    collectEvents(state, at, at, true, events);
    dispatch(layerIndex, events);
    if (controller_ != keep || layers_[layerIndex].generation != generation) return;
    applyPose(state, at);
}

void Animator::collectEvents(const AnimatorState& state, double from, double to, bool includeFrom,
                             std::vector<Fired>& out) const {
    if (!state.clip || state.clip->events.empty()) return;
    const AnimationClip& clip = *state.clip;
    // The start is normally excluded and the end included, so an event on the border between two
    // steps fires once.
    auto due = [&](double t) { return (t > from || (includeFrom && t >= from)) && t <= to; };
    if (!clip.loop || clip.length <= 0.0f) {
        for (const AnimationEvent& e : clip.events)
            if (due(e.time)) out.push_back({static_cast<double>(e.time), &e});
        return;
    }
    // Looping: event e happens at n * length + e.time for every loop n.
    double length = clip.length;
    // For a 2 s loop stepped from 1.9 to 4.1, loops 0 to 2 are tried, and an event at 0 fires at 2
    // and at 4.
    double first = std::floor(from / length);
    double last = std::min(std::floor(to / length), first + kMaxLoopsPerStep);
    for (double n = first; n <= last; n += 1.0)
        for (const AnimationEvent& e : clip.events)
            if (double t = n * length + e.time; due(t)) out.push_back({t, &e});
}

void Animator::dispatch(int layerIndex, const std::vector<Fired>& events) {
    if (events.empty() || !gameObject()) return;
    // Collected before the first call, so receivers can add components without disturbing the
    // loop; additions miss this batch.
    std::vector<std::pair<Component*, AnimationEventReceiver*>> receivers;
    for (const auto& c : gameObject()->components())
        if (auto* r = componentCast<AnimationEventReceiver>(c.get())) receivers.emplace_back(c.get(), r);
    if (receivers.empty()) return;
    AnimatorControllerPtr keep = controller_;
    int generation = layers_[layerIndex].generation;
    bool wasActive = isActiveAndEnabled();
    for (const Fired& fired : events)
        for (auto [component, receiver] : receivers) {
            if (component->isDestroying()) continue;
            receiver->onAnimationEvent(fired.event->functionName, fired.event->argument);
            // Stop once a receiver moved the state on, or switched the animator off.
            if (controller_ != keep || layers_[layerIndex].generation != generation) return;
            // Applies only if the animator was active at the start, so one stepped by hand while
            // disabled still delivers its events.
            if (wasActive && !isActiveAndEnabled()) return;
        }
}

// Finds a track's object and remembers it by path. A remembered object that is gone or has left
// this subtree is looked up again, and so is a path that found nothing, which lets objects created
// later be animated.
GameObject* Animator::target(const std::string& path) {
    if (path.empty()) return gameObject();
    auto it = targets_.find(path);
    if (it != targets_.end())
        if (GameObject* go = it->second.get(); go && go->transform().isChildOf(transform())) return go;
    Transform* found = transform().find(path);
    GameObject* go = found ? &found->gameObject() : nullptr;
    targets_[path] = Ref<GameObject>(go);
    return go;
}

void Animator::applyPose(const AnimatorState& state, double time) {
    if (!state.clip || !gameObject()) return;
    const AnimationClip& clip = *state.clip;
    // A looping clip wraps, so 5 s in a 2 s clip samples at 1 s; other clips hold their last pose.
    double t = clip.loop && clip.length > 0.0f ? std::fmod(time, static_cast<double>(clip.length))
                                               : std::min(time, static_cast<double>(clip.length));
    for (const AnimationTrack& track : clip.tracks) {
        GameObject* go = target(track.path);
        if (!go) continue;
        Vec2 v = track.sample(static_cast<float>(t));
        switch (track.property) {
            case AnimatedProperty::Position: go->transform().setLocalPosition(v); break;
            case AnimatedProperty::Scale: go->transform().setLocalScale(v); break;
            case AnimatedProperty::Rotation: go->transform().setLocalRotation(v.x); break;
            case AnimatedProperty::Alpha:
                for (const auto& c : go->components())
                    if (auto* a = componentCast<AlphaTarget>(c.get())) a->setAlpha(v.x);
                break;
            case AnimatedProperty::Active:
                // Keys hold 0 or 1, split at 0.5. setActive is called only on a change, not on
                // every frame.
                if (go->activeSelf() != (v.x > 0.5f)) go->setActive(v.x > 0.5f);
                break;
        }
    }
}

}  // namespace douse
