#pragma once
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

// Plays an AnimatorController on its object. Each frame, in update(), every layer in order:
// advances its state's time (scaled or real time, times speed and the state's speed), fires the
// clip events passed, takes the first transition whose conditions hold (any-state transitions
// first) and writes the current state's keyed values onto the object and its children; a later
// layer overrides an earlier one. Game components that set triggers in their update before the
// animator's (scene order) are seen the same frame.
//
// Normalized time is the time in the state divided by its clip length: it keeps growing past 1
// (looping clips: 2.25 is a quarter into the third loop). A state without a clip, or with a
// clip of length 0, reads as finished (normalized time 1).
//
// Without a usable controller the animator is idle: queries answer "" / 0 / false.
// Disabling the object resets the state machine and its parameters to the controller's
// defaults on the next enable, unless keepStateOnDisable.
class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    std::string controllerPath;  // resource path, e.g. "Anims/Cover"; loaded on first use
    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1.0f;
    bool keepStateOnDisable = false;

    void setController(const std::string& path);
    void setController(AnimatorControllerPtr controller);
    const AnimatorController* controller() const;

    // Parameters. A trigger stays set until a transition consumes it or it is reset.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;

    // Jumps to a state at once; its events from normalizedTime on fire from the next update.
    void play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);

    int layerCount() const;
    std::string currentStateName(int layer = 0) const;
    bool isInState(const std::string& stateName, int layer = 0) const;
    float normalizedTime(int layer = 0) const;
    // Clip length in seconds of a state (first layer that has it), 0 when unknown.
    float clipLength(const std::string& stateName) const;
    float currentClipLength(int layer = 0) const;

    // Advances the state machine by seconds of animation time (before speed); update() calls it
    // with the frame's scaled or unscaled delta.
    void step(float seconds);

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    struct LayerState {
        int state = -1;
        double time = 0.0;         // seconds into the state's clip, unwrapped
        bool entered = true;       // events at the entry time are still due
        int generation = 0;        // bumped on every state change
    };
    struct Fired {
        double time;  // unwrapped state time, for ordering
        const AnimationEvent* event;
    };

    bool ensureController() const;
    void resetToDefaults() const;
    void enterState(int layer, int state, double normalizedTime) const;
    void stepLayer(int layerIndex, float seconds);
    bool conditionsHold(const AnimatorTransition& t) const;
    bool exitTimeReached(const AnimatorTransition& t, const AnimatorState& state, double from, double to) const;
    const AnimatorTransition* chooseTransition(int layerIndex, double from, double to) const;
    void takeTransition(int layerIndex, const AnimatorTransition& t);
    void collectEvents(const AnimatorState& state, double from, double to, bool includeFrom,
                       std::vector<Fired>& out) const;
    void dispatch(int layerIndex, const std::vector<Fired>& events);
    void applyPose(const AnimatorState& state, double time);
    GameObject* target(const std::string& path);

    // Resolved lazily so queries work before the first update; hence mutable.
    mutable AnimatorControllerPtr controller_;
    mutable std::string loadedPath_;
    mutable bool loadTried_ = false;
    mutable std::vector<LayerState> layers_;
    mutable std::map<std::string, bool> bools_;
    mutable std::set<std::string> triggers_;
    bool wasDisabled_ = false;
    std::unordered_map<std::string, Ref<GameObject>> targets_;  // child path -> object
};

}  // namespace douse
