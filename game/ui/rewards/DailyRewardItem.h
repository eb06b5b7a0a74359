#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class GameObject;
class Image;
class Text;

// One step of the daily reward ladder: its day, its gift and whether it is claimed, claimable
// now or still to come. The dialog sets index and value when it creates the item.
class DailyRewardItem : public Component {
public:
    static constexpr float kClaimedOpacity = 0.3f;

    std::vector<Ref<Image>> imgs;  // fade once claimed
    std::vector<Ref<Text>> txts;   // fade once claimed
    Ref<Image> bg;
    SpritePtr hasClaimed, canClaim, futureClaim;  // the three backgrounds
    int index = 0;                 // the step, from 0
    Ref<Text> day;
    Ref<GameObject> valueObj;      // an image (a skin's thumbnail) or a text; may be absent
    Ref<GameObject> claimedMark;   // shown on claimed steps (optional)
    std::string value;

    void start() override;
    // Shows the state for this many steps claimed, with step `current` claimable (-1: none, as
    // right after a claim, when the next step waits for tomorrow).
    void showState(int claimed, int current);
};

}  // namespace douse
