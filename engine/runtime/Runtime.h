#pragma once
#include <memory>
#include <vector>

#include "engine/runtime/RuntimeSystem.h"
#include "engine/scene/SceneManager.h"

namespace douse {

class Component;

// The frame loop. One Runtime exists at a time; it owns what is loaded and drives every
// component and engine system through a frame:
//   begin frame → start (new components) → fixed steps (fixedUpdate, physics) → update →
//   routines, delayed calls, tweens → lateUpdate → render → destroys, scene load → end frame
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool exists();

    SceneManager& scenes() { return scenes_; }

    // Systems run in the order they were added; the runtime does not own them.
    void addSystem(RuntimeSystem* system);
    void removeSystem(RuntimeSystem* system);

    // Runs one frame that took realDelta seconds of real time.
    void frame(double realDelta);
    // Going to the background (true) and returning (false).
    void setApplicationPaused(bool paused);
    bool isApplicationPaused() const { return paused_; }

    // Upper bound of fixed steps in one frame, so a long stall cannot spiral.
    static constexpr int kMaxFixedStepsPerFrame = 8;

private:
    enum class Phase { Begin, Fixed, Update, Late, End, Count };

    const std::vector<Component*>& collectActiveComponents();
    const std::vector<Component*>& snapshotComponents(Phase phase);
    const std::vector<RuntimeSystem*>& snapshotSystems(Phase phase);
    void runStarts(const std::vector<Component*>& components);

    static Runtime* current_;
    SceneManager scenes_;
    std::vector<RuntimeSystem*> systems_;
    std::vector<Component*> componentSnapshots_[static_cast<int>(Phase::Count)];
    std::vector<RuntimeSystem*> systemSnapshots_[static_cast<int>(Phase::Count)];
    std::vector<Component*> active_;  // live components at activeVersion_
    uint64_t activeVersion_ = 0;
    bool activeValid_ = false;
    double fixedAccumulator_ = 0.0;
    bool paused_ = false;
};

}  // namespace douse
