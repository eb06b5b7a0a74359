#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/ui/Dialog.h"

namespace douse {

class GameObject;
class Text;

// The limited-time skin offer: the promoted skin on a man with sparkles around him, the time
// left of the promotion, and a video button (tag "Promote_dialog") that gives the skin.
class DialogLimitedSkin : public Dialog {
public:
    static constexpr const char* kVideoTag = "Promote_dialog";

    Ref<GameObject> man;
    Ref<GameObject> partical;  // a particle system shown around the man
    Ref<Text> timeLeft;        // the promotion's time left, counting down
    Ref<GameObject> videoBtn;  // hidden once the promotion is over

    void awake() override;
    void start() override;
    void onDestroy() override;

    void onRewardVideoComplete(const std::string& from);

private:
    Routine countDown();
};

}  // namespace douse
