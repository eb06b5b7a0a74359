#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Tween.h"

namespace douse {

class GameObject;
class Text;

// A counter of the player's hint stock. It follows every change announced on HINT_UPDATE: a
// gain counts up with the hints sound, a burst of sparkles at `anchor` and a pop of `icon`; a
// spend counts down silently. Counting and popping run in real time, because gains come from
// reward dialogs that hold the game's time scale at 0.
class Hint : public Component {
public:
    static constexpr float kCountSeconds = 0.3f;
    static constexpr float kPopScale = 1.2f;
    static constexpr float kPopGrowSeconds = 0.2f;
    static constexpr float kPopSettleSeconds = 0.1f;

    Ref<Text> hintTxt;      // shows the number
    Ref<GameObject> icon;   // pops when the stock grows (optional)
    Ref<GameObject> anchor; // where the gain effect appears
    std::string effect;     // the gain effect's template (a particle system)
    int32_t hintCount = 0;  // the number shown now
    int32_t layer = 0;      // sorting order of the nearest canvas above, 0 without one

    // The one way the stock changes: adds updatedHint (negative to spend) and announces it on
    // HINT_UPDATE. `from` names the source ("dailyReward", "Lottery", "hintButton"); nothing
    // else depends on it. The stock is not bounded below: callers spend only what is there.
    static void updateHint(int updatedHint, const std::string& from);

    void awake() override;
    void start() override;
    void onDestroy() override;

    void onHintUpdate();
    // Counts the shown number from hintCount to end over kCountSeconds.
    void showTextEffect(int end);

private:
    TweenHandle count_;
    TweenHandle pop_;
};

}  // namespace douse
