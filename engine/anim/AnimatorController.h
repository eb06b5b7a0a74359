#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace douse {

// One condition of a transition: a trigger that is set, or a bool parameter with a value.
struct TransitionCondition {
    enum class Kind { Trigger, Bool };
    Kind kind = Kind::Trigger;
    std::string parameter;
    bool value = true;  // Bool only: the value the parameter must have
};

// An edge between two states. It fires when every condition holds and, with hasExitTime, once
// the source state's normalized time reaches exitTime (for looping clips with exitTime < 1: each
// time a loop passes that fraction). Triggers it uses are consumed when it fires.
struct AnimatorTransition {
    int to = -1;  // state index in the layer
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;   // fraction of the source clip
    float duration = 0.0f;   // kept from the file; states switch at once (no blending)
    float offset = 0.0f;     // normalized time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state of length 0
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;  // checked in file order, first wins

    float clipLength() const { return clip ? clip->length : 0.0f; }
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> anyState;  // checked before the current state's own

    int findState(const std::string& stateName) const;
};

// A state machine resource: layers of states, read from a JSON file (see
// AnimatorControllerLoader). Shared, read-only, by every Animator that names it.
struct AnimatorController {
    std::string path;
    std::vector<AnimatorLayer> layers;
    std::map<std::string, bool> boolDefaults;  // initial values of bool parameters
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace douse
