#pragma once
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/play/FailDetector.h"

namespace douse {

// Lost when the balloon is still low six seconds after the trigger was tapped away.
class FailDetector_catapult_5 : public FailDetector {
public:
    static constexpr float kWaitSeconds = 6.0f;

    Ref<GameObject> trigger;
    Ref<GameObject> balloon;
    float minY = 0;

    bool isFail() override { return failed; }
    void onSwitchedOn(GameObject* firstRemoved) override;
    void onDestroy() override;

protected:
    void startStep() override;

private:
    void onTriggerDismissed(GameObject* obj);
    Routine watchBalloon();
    bool failed = false;
};

}  // namespace douse
