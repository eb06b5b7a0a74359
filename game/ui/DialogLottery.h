#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/time/Tween.h"
#include "game/ui/Dialog.h"

namespace douse {

class GameObject;
class Image;

// The lottery wheel: eight prizes (coins, hints and the next lottery skin) drawn by fixed
// odds. A spin turns the wheel for 5 s onto its prize and pays it out; coin prizes of 500 and
// more are offered for tripling. The first two spins ever are scripted: 700 coins, then 1000
// coins with the triple offer.
class DialogLottery : public Dialog {
public:
    static constexpr int COIN_ADD = 0;
    static constexpr int HINT_ADD = 1;
    static constexpr int MAN = 2;
    static constexpr int MAX_SPIN_COUNT = 2;
    static constexpr int kSegments = 8;
    static constexpr int kSkinSegment = 7;
    static constexpr int kFallbackCoins = 1200;   // segment 7 once every lottery skin is owned
    static constexpr int kTrippleFrom = 500;
    static constexpr float kSpinSeconds = 5.0f;
    static constexpr float kFullTurns = 5.0f;
    static constexpr const char* kFromDailyReward = "dialyReward";

    static bool isShowing;  // a lottery dialog is open

    Ref<GameObject> btnLater;   // shown after a spin: spin again by video, close
    Ref<GameObject> btnSpin;    // the free spin
    Ref<GameObject> btnSpin1;   // the spin by video ("Spin")
    Ref<GameObject> lottery;    // the wheel that turns
    Ref<Image> skin;            // segment 7's skin thumbnail
    Ref<GameObject> skinObj;    // segment 7's skin graphic
    Ref<GameObject> replaceObj; // segment 7's coin graphic
    Ref<GameObject> closeBtn;   // hidden while the wheel turns (optional)
    std::vector<int> types;
    std::vector<std::string> values;
    std::vector<int> chance;    // cumulative, out of 100
    // The store page opened when a lottery from the daily reward closes (http or https only).
    std::string storeUrl;

    // The wheel as it ships; segment 7 holds the placeholder skin "0".
    static std::vector<int> wheelTypes();
    static std::vector<std::string> wheelValues();
    static std::vector<int> wheelChance();
    // The first segment whose cumulative chance exceeds r (0 when none does).
    static int segmentForDraw(int r, const std::vector<int>& chance);
    // The segment the spin counter scripts (4, then 6), or -1 once the draw decides.
    static int scriptedSegment(int spinCount);
    // The wheel's final rotation for a segment: five clockwise turns plus the segment's centre.
    static float stopAngle(int segment);
    // The draws of every wheel in the run (seeded: a headless run replays the same spins).
    static std::mt19937& draws();

    DialogLottery();
    void awake() override;
    void start() override;
    void onDestroy() override;
    void DoClose() override;
    // The back key waits while the wheel turns: its prize is on the way.
    void OnBackPressed() override;

    void onSpin();
    void refreshManItem();
    void onRewardVideoComplete(const std::string& from);

    bool isSpinning() const { return spinning_; }
    int lastTarget() const { return target_; }

private:
    void turnTo(int segment);
    void payOut(int segment);
    void payCoins(int coins);
    void commitSpin();
    void afterPayOut();
    void leaveShowing();

    bool spinning_ = false;
    bool raisedShowing_ = false;
    int target_ = -1;
    int spinCountAfter_ = 0;  // the spin counter once this spin's prize is paid
    TweenHandle turn_;
};

}  // namespace douse
