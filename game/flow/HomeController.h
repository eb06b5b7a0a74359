#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "game/flow/BaseController.h"

namespace douse {

class Button;
class GameObject;

// The scene "Home": continue playing, open the section list, open the shop; offers the daily
// reward on arrival and shows the promoted-skin button while that offer runs and its skin is not
// the player's.
class HomeController : public BaseController {
public:
    static constexpr float kDailyRewardDelaySeconds = 0.2f;

    Ref<GameObject> promoteMan;  // hidden unless the promotion is on offer
    // The buttons whose clicks reach onPlay, onLevel and onCoinClick.
    Ref<Button> playButton;
    Ref<Button> levelButton;
    Ref<Button> coinButton;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void onPlay();
    void onLevel();
    void onCoinClick();
    void onRewardVideoComplete(const std::string& from);
    // The promoted skin became the player's (its video, or bought in the gallery): no more offer.
    void hidePromoteMan();
};

}  // namespace douse
