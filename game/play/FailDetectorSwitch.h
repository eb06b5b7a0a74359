#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class ClickDismiss;
class FailDetector;
class GameObject;

// The controller switches the level's fail detector off when the scene is made; this switches
// it on at the first removal by tap (a man at rest before the first tap is not lost), and
// hands that removal to its count.
class FailDetectorSwitch : public Component {
public:
    Ref<FailDetector> detector;  // its object is switched on

    void start() override;
    void onDestroy() override;
    void onItemClick(GameObject* obj);

private:
    Ref<ClickDismiss> clickDismiss_;
};

}  // namespace douse
