#pragma once
#include <string>

namespace douse {

// Implemented by components that want the animation events of an Animator on their object:
// a clip event calls onAnimationEvent with its function name and argument, and the component
// dispatches by name (for example "onFadeOutEnd").
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void onAnimationEvent(const std::string& functionName, const std::string& argument) = 0;
};

}  // namespace douse
