#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/ui/Dialog.h"

namespace douse {

class ButtonVideo;
class DailyRewardItem;
class GameObject;

// The daily reward: a ladder of 16 gifts (coins, hints, skins, lottery spins), claimed in
// order, at most one step per local calendar day, so a missed day delays the ladder and loses
// nothing. Coin and hint steps can be tripled by the video tagged "DailyReward".
class DialogDailyReward : public Dialog {
public:
    static constexpr int COIN_ADD = 0;
    static constexpr int HINT_ADD = 1;
    static constexpr int MAN = 2;
    static constexpr int LOTTERY = 3;
    static constexpr int kStepCount = 16;
    static constexpr int kMultiplier = 3;
    static constexpr float kCloseDelaySeconds = 0.8f;  // real time, after a coin or hint claim
    static constexpr const char* kVideoTag = "DailyReward";
    static constexpr const char* kSkinPlaceholder = "man";

    static bool isShowing;  // a daily-reward dialog is open

    Ref<GameObject> btn1;    // the plain claim and the video claim
    Ref<GameObject> claim1;
    Ref<ButtonVideo> video;  // source "DailyReward"
    Ref<GameObject> btn2;    // the single claim of skin and lottery steps
    Ref<GameObject> claim2;
    Ref<GameObject> group;   // the parent of the step items
    std::array<std::string, 4> items;  // the item template per reward kind
    std::vector<int> types;
    std::vector<std::string> values;
    bool doubled = false;    // the claim is tripled

    // The ladder as it ships: kinds and values, skin steps still holding the placeholder.
    static std::vector<int> ladderTypes();
    static std::vector<std::string> ladderValues();

    // Not once all 16 steps are claimed nor on the day of a claim; otherwise for a player who
    // never claimed, or when a video is ready or its last load failed.
    static bool isShouldShow();

    DialogDailyReward();
    void awake() override;
    void start() override;
    void onDestroy() override;
    void DoClose() override;

    // The k-th skin step gets the k-th daily skin; the claim buttons and the 16 items follow
    // the step to claim now.
    void init();
    void onClaim();
    void onRewardVideoComplete(const std::string& from);

    bool hasClaimed() const { return claimed_; }
    const std::vector<Ref<DailyRewardItem>>& stepItems() const { return stepItems_; }

private:
    void fillSkinSteps();
    void showClaimButtons(int step);
    void makeItems();
    void recordClaim(int step);
    void leaveShowing();

    bool claimed_ = false;
    bool raisedShowing_ = false;
    std::vector<Ref<DailyRewardItem>> stepItems_;
};

}  // namespace douse
