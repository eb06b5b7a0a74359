#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "game/core/HandlerList.h"
#include "game/ui/Dialog.h"

namespace douse {

class ButtonVideo;
class GameObject;
class Text;

// The offer to triple a coin prize by a rewarded video, for the lottery and the timed gold
// chest. The opener sets `coins`, may call setVideoType, and attaches a handler to onResult
// between GetDialog and ShowDialog; the handler grants what the dialog reports: `coins` when
// the player takes them (or backs out), three times `coins` after the video. It reports once.
class DialogLotteryTripple : public Dialog {
public:
    static constexpr int kMultiplier = 3;

    Ref<Text> coinTxt;            // the base amount
    Ref<Text> tripleTxt;          // the tripled amount on the video button (optional)
    std::string effect;           // the celebration effect's template (looping particles)
    Ref<GameObject> effectAnchor; // where it plays
    Ref<GameObject> ps;           // the celebration effect, drawn just above the dialog
    Ref<ButtonVideo> videoBtn;    // plays the video tagged videoFrom
    Ref<GameObject> claimBtn;     // takes the base amount
    std::string videoFrom = "lotteryTripple";
    int32_t coins = 0;
    HandlerList<void(int)> onResult;  // the amount finally granted

    // The video source that triples (the chest uses "timeGoldTripple").
    void setVideoType(const std::string& from);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void Show() override;
    void OnBackPressed() override;

    void onClaim();
    void onRewardVideoComplete(const std::string& from);

    bool hasReported() const { return reported_; }
    int tripledCoins() const;  // held at the int range

private:
    void report(int amount);

    bool reported_ = false;
};

}  // namespace douse
