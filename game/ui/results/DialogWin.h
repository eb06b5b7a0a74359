#pragma once
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/ui/Dialog.h"
#include "game/ui/results/ResultSupport.h"

namespace douse {

class ButtonVideo;
class GameObject;
class Text;

// The win dialog: stores the result (stars only when better, the section's unlock value and a
// first pass), counts itself for the interstitial interval, then shows the stars one by one
// and pops in the lottery, skin and result buttons.
class DialogWin : public Dialog {
public:
    // Result dialogs (win or fail) shown since an interstitial last reset it.
    static int showTimes;

    Ref<Text> title;
    Ref<Text> starCountTxt;
    std::vector<Ref<GameObject>> stars;
    Ref<GameObject> videoBtn;     // the lottery button
    Ref<ButtonVideo> btnVideo;    // its video behaviour (source "Win")
    Ref<GameObject> adIcon;       // the ad marker on it
    Ref<GameObject> hand;         // the one-time pointing hand on it
    Ref<GameObject> timeGold;     // the timed gold chest
    Ref<GameObject> manBtn;       // the skins button
    Ref<GameObject> promoteBtn;   // the promoted-skin offer
    Ref<GameObject> retryBtn;
    Ref<GameObject> nextBtn;
    Ref<GameObject> levelBtn;
    Ref<GameObject> homeBtn;
    std::vector<Ref<GameObject>> manEffects;  // decorations; exactly one shows

    void awake() override;
    void start() override;
    void onDestroy() override;
    // The back key goes on to the next level, as the main button does: closing alone would
    // leave a finished level with no way on.
    void OnBackPressed() override;

    void onNext();
    void onRetry();
    void onLevel();
    void onHome();
    void onVideoClick();
    void onRewardVideoComplete(const std::string& from);
    void onPromoteManCoinUnlock();

    // The index of manEffects the dialog shows (-1 before start or without decorations).
    int shownEffect() const { return shownEffect_; }

private:
    void showOneEffect();
    void storeResult();
    void hideButtons();
    Routine showResult();
    Routine pulse();
    void startPulse();

    results::CloseBeforeSceneLoad closeBeforeLoad_;
    int shownEffect_ = -1;
};

}  // namespace douse
