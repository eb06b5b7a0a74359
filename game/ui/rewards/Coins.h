#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Tween.h"

namespace douse {

class GameObject;
class Text;

// A display of the player's coin balance. It follows every change announced on COIN_UPDATE:
// a gain counts up with the coins sound, a gain effect at `anchor` and a bump of `icon`; a
// spend counts down silently. Counting and bumping run in real time, because gains come from
// reward dialogs that hold the game's time scale at 0.
class Coins : public Component {
public:
    static constexpr float kCountSeconds = 0.3f;
    static constexpr float kBumpScale = 1.8f;
    static constexpr float kBumpGrowSeconds = 0.1f;
    static constexpr float kBumpSettleSeconds = 0.05f;

    Ref<Text> coinTxt;      // shows the balance
    Ref<GameObject> icon;   // bumps when the balance grows (optional)
    Ref<GameObject> anchor; // where the gain effect appears
    std::string effect;     // the gain effect's template (a particle system with particle children)
    int32_t coinCount = 0;  // the balance shown now
    int32_t layer = 0;      // sorting order of the nearest canvas above, 0 without one

    // The one way the balance changes: adds updatedCoin (negative to spend), writes the save at
    // once (a kill right after a reward must not lose it) and announces it on COIN_UPDATE.
    // `from` names the source ("dailyReward", "Lottery", "timeGold", "shopVideo", "unlockMan",
    // ...); nothing depends on it. The balance saturates instead of wrapping round.
    static void updateCoin(int updatedCoin, const std::string& from);

    void awake() override;
    void start() override;
    void onDestroy() override;

    void onCoinUpdate();

private:
    TweenHandle count_;
    TweenHandle bump_;
};

}  // namespace douse
