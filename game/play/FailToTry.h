#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace douse {

class Text;

// The retry countdown: "Try again in 3", "… 2", "… 1" a second apart (scaled time), each
// step with a small pop of the panel, then the level restarts.
class FailToTry : public Component {
public:
    static constexpr const char* kTextKey = "RETRY_COUNTDOWN";  // format: seconds left
    static constexpr float kPopScale = 1.12f;
    static constexpr float kPopSeconds = 0.2f;

    Ref<Text> txt;
    void onEnable() override;

private:
    Routine countdown();
    void show(int secondsLeft);
};

}  // namespace douse
