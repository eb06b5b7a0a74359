#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class ClickDismiss;
class GameObject;

// The hand that shows a new player where to tap; gone at the first removal.
class FirstUserGuideHand : public Component {
public:
    void start() override;
    void onDestroy() override;
    void onItemClick(GameObject* clickable);

private:
    Ref<ClickDismiss> clickDismiss_;
};

}  // namespace douse
