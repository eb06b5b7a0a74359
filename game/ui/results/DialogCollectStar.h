#pragma once
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/ui/Dialog.h"

namespace douse {

class GameObject;

// Offered instead of the win dialog for a one- or two-star result: a video (source
// "CollectStar") makes it three stars; skipping goes on to the win dialog as it is.
class DialogCollectStar : public Dialog {
public:
    static constexpr float kWinDelay = 0.05f;  // seconds of real time before the win dialog

    std::vector<Ref<GameObject>> stars;  // the three star elements
    Ref<GameObject> skipBtn;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void onSkip();
    // The back key skips: closing alone would leave a finished level without its result.
    void OnBackPressed() override;
    void onRewardVideoComplete(const std::string& from);
};

}  // namespace douse
