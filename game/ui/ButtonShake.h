#pragma once
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace douse {

// Draws attention to a button: after `delay` seconds a short pulse (shrink, swell, settle), then
// another every 2 seconds for as long as the object lives. Real time, so it also pulses while a
// dialog pauses the game.
class ButtonShake : public Component {
public:
    static constexpr float kPulseSeconds = 0.267f;  // shrink, swell, settle
    static constexpr float kRepeatSeconds = 2.0f;   // the rest after each pulse

    float delay = 1.0f;

    void start() override;
    void shakeRewardBtn();

private:
    Routine pulse();
};

}  // namespace douse
