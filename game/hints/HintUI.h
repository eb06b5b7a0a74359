#pragma once
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/hints/HintButtonRules.h"

namespace douse {

class GameController;
class GameObject;
class Image;
class Text;

// The level's hint button. It decides what a tap buys (HintStatus): a free hint in the first
// levels, one from the stock, one paid by a rewarded video when the stock is empty, and, once a
// hint was taken for the level, a skip of it. On the third start of a level in a row it draws
// attention to itself: a pointing hand for newer players, a shake for the others.
// One tap buys one thing: further taps are refused while the hint's reload (or any other
// scene change) is under way.
class HintUI : public Component {
public:
    static constexpr const char* kVideoTag = "hint";  // the rewarded-video tag of a hint
    static constexpr const char* kSpendSource = "hintButton";
    static constexpr float kShakeRepeatSeconds = 3.0f;  // scaled: no shaking under a dialog

    // A hint was taken for the level now being replayed; survives the hint's reload and is
    // cleared when a different level starts.
    static bool hintUsed;

    Ref<GameController> controller;
    Ref<GameObject> hintVideo;    // badge: a video pays for the hint
    Ref<GameObject> hintNum;      // badge: the stock (holds a Hint counter)
    Ref<GameObject> hintFree;     // badge: the hint is free (optional)
    Ref<Image> hintImg;           // the button's picture
    Ref<Text> hintTxt;            // the button's label
    SpritePtr skipSp;             // the picture of the skip state
    std::string skipSpPath;
    Ref<GameObject> hintUseHand;  // points at the button; hidden until needed
    std::string hintImgPartical;  // the effect of the shake (template)
    HintStatus status = HintStatus::free;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The click handler.
    void onHint();
    // Recomputes the state and shows it; also runs on every HINT_UPDATE.
    void updateStatus();
    void onVideoHint();
    void onRewardVideoComplete(std::string from);
    // One run of the attention shake; it starts the next one kShakeRepeatSeconds later.
    void shake();

    HintAttention attention() const { return attention_; }

private:
    void showStatus();
    void startAttention();
    void startHint();  // asks the controller for the hint; nothing more is bought here
    Routine shakeOnce();
    // A hint, skip or scene change is already under way: a further tap must buy nothing.
    bool isBusy() const;

    SpritePtr hintSp_;  // the picture of the other states, as the scene set it
    std::string hintSpPath_;
    HintAttention attention_ = HintAttention::none;
    bool asked_ = false;  // this scene's button started a hint or a skip
};

}  // namespace douse
