#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class ClickAndMove;
class GameObject;
class RectTransform;

// Teaches a drag: a hand presses on a movable piece and slides along its track to where the
// piece must go, again and again, beside its label ("Drag to move"). Once the piece has been
// dragged there and let go, the guide hides and `next` shows (the step that follows, such as
// a tap guide). A piece that is gone hides it too: the level is lost then, and its fail
// detector shows the retry countdown.
class DragGuide : public Component {
public:
    static constexpr float kArrived = 0.25f;  // world units from `to`: the piece is where it must go

    Ref<GameObject> piece;   // the movable piece
    Ref<GameObject> to;      // where the drag ends (a position marker on the track)
    Ref<RectTransform> hand; // a UI image among the guide's children, moved along the drag
    Ref<GameObject> next;    // shown once the drag is done
    float cycle = 2.0f;      // seconds per showing of the gesture

    void start() override;
    void update() override;

private:
    bool held() const;

    Ref<ClickAndMove> input_;
    float clock_ = 0;
};

}  // namespace douse
