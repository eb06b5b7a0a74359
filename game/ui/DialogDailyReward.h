#pragma once
#include "game/ui/Dialog.h"

namespace douse {

// The daily reward ladder. For now only the check the home screen and the level start make
// before opening it.
class DialogDailyReward : public Dialog {
public:
    static constexpr int kStepCount = 16;
    static bool isShowing;  // a daily-reward dialog is open

    // Not when all 16 steps are claimed or one was claimed today; otherwise for a player who
    // never claimed, or when a video is ready or its last load failed.
    static bool isShouldShow();
};

}  // namespace douse
