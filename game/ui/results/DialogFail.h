#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "game/ui/Dialog.h"
#include "game/ui/results/ResultSupport.h"

namespace douse {

class ButtonVideo;
class GameObject;
class Text;

// The fail dialog: offers a replay and a lottery spin, and 0.1 s after it opens may show an
// interstitial (enough passed levels, enough result dialogs since the last one, an ad ready,
// and the player did not go for the lottery).
class DialogFail : public Dialog {
public:
    static constexpr float kInterstitialDelay = 0.1f;  // seconds of real time

    Ref<Text> title;
    Ref<Text> starCountTxt;
    Ref<GameObject> adIcon;
    Ref<ButtonVideo> btnVideo;  // source "Fail"
    Ref<GameObject> hand;
    bool isVideoClicked = false;
    Ref<GameObject> videoBtn;  // the lottery button
    Ref<GameObject> replayBtn;
    Ref<GameObject> levelBtn;
    Ref<GameObject> homeBtn;

    void awake() override;
    void start() override;
    void onDestroy() override;
    // The back key plays the level again, as the main button does: closing alone would leave
    // a finished level with no way on.
    void OnBackPressed() override;

    void onReplay();
    void onLevel();
    void onHome();
    void onVideoClick();
    void onRewardVideoComplete(const std::string& from);
    // The interstitial rule; true when it asked for one.
    bool showInterstitialIfDue();

private:
    results::CloseBeforeSceneLoad closeBeforeLoad_;
};

}  // namespace douse
