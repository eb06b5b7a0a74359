/*
 * Turns one real time delta into a frame: new components start, whole fixed steps are taken out of
 * an accumulator, then update, late update, render and end-of-frame work follow once each. The
 * component lists come from one cached walk of the scenes, redone when the structure version moves
 * on. A static pointer, set by the constructor and cleared by the destructor, gives access to the
 * running instance.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace douse {

Runtime* Runtime::current_ = nullptr;

Runtime::Runtime() {
    assert(!current_ && "only one Runtime at a time");
    current_ = this;
    Time::reset();
}

Runtime::~Runtime() {
    // Unloading comes before the pointer is cleared, so code that runs during it can still use
    // current().
    scenes_.activeScene().unload();
    scenes_.persistentScene().unload();
    if (current_ == this) current_ = nullptr;
}

Runtime& Runtime::current() {
    assert(current_);
    return *current_;
}

bool Runtime::exists() { return current_ != nullptr; }

void Runtime::addSystem(RuntimeSystem* system) { systems_.push_back(system); }

void Runtime::removeSystem(RuntimeSystem* system) { std::erase(systems_, system); }

const std::vector<Component*>& Runtime::collectActiveComponents() {
    // Most frames change nothing in the hierarchy: reuse the last walk.
    if (activeVersion_ == SceneManager::structureVersion() && activeValid_) return active_;
    std::vector<Component*>& out = active_;
    out.clear();
    scenes_.forEachRoot([&](GameObject& root) {
        root.walk([&](GameObject& go) {
            // Components still waiting for onEnable or asked to be destroyed stay out. Whatever
            // changes these flags must also move the structure version, or the old list is reused.
            for (auto& c : go.components_)
                if (c->enabled_ && c->enabledCalled_ && !c->destroyRequested_) out.push_back(c.get());
            return true;
        }, false);
        return true;
    });
    activeVersion_ = SceneManager::structureVersion();
    activeValid_ = true;
    return out;
}

void Runtime::runStarts(const std::vector<Component*>& components) {
    for (Component* c : components)
        if (!c->started_ && c->isActiveAndEnabled()) {
            // Set before the call, so a nested pass cannot start the component a second time.
            c->started_ = true;
            c->start();
        }
}

// Hooks may add or remove components and systems while a phase runs: each phase walks a copy,
// kept in storage of its own so that a frame allocates nothing.
const std::vector<Component*>& Runtime::snapshotComponents(Phase phase) {
    std::vector<Component*>& copy = componentSnapshots_[static_cast<int>(phase)];
    copy = collectActiveComponents();
    return copy;
}

const std::vector<RuntimeSystem*>& Runtime::snapshotSystems(Phase phase) {
    std::vector<RuntimeSystem*>& copy = systemSnapshots_[static_cast<int>(phase)];
    copy = systems_;
    return copy;
}

void Runtime::frame(double realDelta) {
    Time::beginFrame(realDelta);
    for (auto* s : snapshotSystems(Phase::Begin)) s->beginFrame();

    runStarts(snapshotComponents(Phase::Begin));

    fixedAccumulator_ += realDelta * Time::timeScale();
    int steps = 0;
    const double step = 1.0 / 60.0;
    // From an empty accumulator at normal speed, a 0.04 s frame runs two steps and keeps about
    // 0.0067 s for the next. The 1e-9 lets a step through when rounding leaves the sum a hair
    // short.
    while (fixedAccumulator_ >= step - 1e-9 && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        Time::setInFixedStep(true);
        for (Component* c : snapshotComponents(Phase::Fixed))
            if (c->started_ && c->isActiveAndEnabled()) c->fixedUpdate();
        for (auto* s : snapshotSystems(Phase::Fixed)) s->fixedStep();
        Time::setInFixedStep(false);
    }
    // A frame that used all 8 steps carries over at most one: half a second owes 30 steps, 8 run,
    // and of the other 22 one is kept.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);

    const std::vector<Component*>& components = snapshotComponents(Phase::Update);
    // A second pass for components that became active in the starts above or during the fixed
    // steps, so they start before their first update.
    runStarts(components);
    for (Component* c : components)
        if (c->started_ && c->isActiveAndEnabled()) c->update();
    for (auto* s : snapshotSystems(Phase::Update)) s->afterUpdate();
    for (Component* c : snapshotComponents(Phase::Late))
        if (c->started_ && c->isActiveAndEnabled()) c->lateUpdate();

    for (auto* s : snapshotSystems(Phase::Late)) s->render();
    scenes_.endOfFrame();
    for (auto* s : snapshotSystems(Phase::End)) s->endFrame();
}

void Runtime::setApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    // Outside the frame's phases (the window reports it between frames): plain copies.
    for (Component* c : std::vector(collectActiveComponents())) c->onApplicationPause(paused);
    for (auto* s : std::vector(systems_)) s->applicationPause(paused);
}

}  // namespace douse
