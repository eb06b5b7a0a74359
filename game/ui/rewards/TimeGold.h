#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/rewards/TimeGoldRules.h"

namespace douse {

class GameObject;
class Image;
class Text;

// The timed gold chest: it fills with coins over real time, a step every 10 seconds, until it
// is full, and the player claims what it holds. A claim of half a chest or more is offered for
// tripling by a video. Only the start of the filling is stored; everything else follows from
// the epoch clock every frame, also while a dialog pauses the game.
class TimeGold : public Component {
public:
    static constexpr int32_t oneCircleTime = TimeGoldSettings::kStepSeconds;

    int32_t maxTime = 0;            // seconds to fill the chest
    float oneCircleAddCoin = 0.0f;  // coins per step
    Ref<Text> time;                 // time left, or "full"
    Ref<Text> value;                // coins in the chest
    Ref<GameObject> claim;          // the claim button, shown from one step's coins on
    Ref<Image> progress;            // fills through the current step
    Ref<Image> gold;                // the chest's gold, filled as far as the chest is (optional)
    Ref<GameObject> shine;          // shown while the chest is full
    std::string particalOne;        // effect template of a step
    std::string particalFull;       // effect template of the full chest (looping)
    Ref<GameObject> particalAnchor; // where both effects appear
    double timeUsed = 0;            // seconds of filling, 0..maxTime
    double timeStart = 0;           // epoch seconds when the filling began
    int32_t coinAdd = 0;            // coins in the chest
    Ref<GameObject> fullParitcal;   // the full-chest effect while it exists
    int32_t canvasLayer = 0;        // sorting order of the nearest canvas above

    void start() override;
    void update() override;
    void onDestroy() override;

    void onClaim();
    // The triple offer's result for a claim of half a chest or more.
    void onTrippleResult(int coins);

    const TimeGoldSettings& settings() const { return settings_; }
    // A large claim waits for its triple offer: the chest shows empty, the save still holds the
    // old start and the coins, so a kill before the offer's answer loses nothing.
    bool isAwaitingTripple() const { return awaitingTripple_; }

private:
    void refresh();
    void showEffects(int32_t coins, bool full);
    bool openTrippleOffer(int32_t coins);

    TimeGoldSettings settings_;
    bool awaitingTripple_ = false;
};

}  // namespace douse
