#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class ClickAndMove;
class ClickDismiss;
class FailDetector;
class GameObject;

// The controller switches the level's fail detector off when the scene is made; this switches
// it on at the first removal (a man at rest before the first tap is not lost): by a tap, which
// it hands to the detector's count, or of a movable piece by a drag too short to move it,
// which the count of tappable pieces does not include.
class FailDetectorSwitch : public Component {
public:
    Ref<FailDetector> detector;  // its object is switched on

    void start() override;
    void onDestroy() override;
    void onItemClick(GameObject* obj);
    void onMovableRemoved(GameObject* obj);

private:
    void unsubscribe();

    Ref<ClickDismiss> clickDismiss_;
    Ref<ClickAndMove> clickAndMove_;
};

}  // namespace douse
