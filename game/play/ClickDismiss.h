#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/HandlerList.h"

namespace douse {

class GameObject;
class HintHelpter;
class UselessClickHint;

// Removes a "clickable" object at each new touch (one per touch), tells onDismiss, and starts
// the man's fuse. Touches on other colliders count as useless; three within two seconds bring
// out the hint banner. Touches over the interface are left to it.
class ClickDismiss : public Component {
public:
    static constexpr float kUselessWindow = 2.0f;  // seconds a useless tap is remembered
    static constexpr int kUselessTapsForHint = 2;  // more than this shows the banner

    Ref<UselessClickHint> uselessClickHint;
    std::string particles;  // removal effect template
    HandlerList<void(GameObject*)> onDismiss;
    Ref<HintHelpter> hintHelper;
    int32_t uselessClickCount = 0;

    void start() override;
    void update() override;

    // One touch at a screen point (pixels, origin bottom left): the per-touch step.
    void touchAt(Vec2 screenPoint);

private:
    bool tapClickable(GameObject& obj);
    void countUselessTap();
};

}  // namespace douse
