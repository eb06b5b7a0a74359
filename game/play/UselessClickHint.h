#pragma once
#include <functional>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace douse {

// The banner that slides down 2.2 units after a run of useless taps, and back up two seconds
// after it began to move. On an interface canvas (drawn over the level's HUD) the slide is
// the same distance in canvas units: 100 per world unit on the reference screen.
class UselessClickHint : public Component {
public:
    static constexpr float ANIM_TIME = 0.5f;
    static constexpr float kSlide = 2.2f;  // world units
    static constexpr float kCanvasUnitsPerWorldUnit = 100.0f;
    static constexpr float kShowSeconds = 2.0f;

    bool showed = false;

    void showHint();
    void hideHint();

private:
    // Tweens the banner by dy world units over ANIM_TIME; onDone runs when it arrives.
    void slide(float dy, std::function<void()> onDone);
};

}  // namespace douse
