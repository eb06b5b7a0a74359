#pragma once
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class ClickDismiss;
class GameObject;
class Man;
class Rigidbody2D;

// Recognises a lost position (nothing left to tap, nothing that matters moving, the man out of
// reach), confirms it 0.2 s later and then shows the retry countdown. Works only while its
// object is active. Levels whose loss the general test cannot see use a variant.
class FailDetector : public Component {
public:
    static constexpr float kConfirmSeconds = 0.2f;
    static constexpr float kMinSpeed = 0.1f;          // m/s
    static constexpr float kMinAngularSpeed = 5.0f;   // degrees per second

    std::vector<Ref<Rigidbody2D>> rigid;
    int clickableCount = 0;
    bool checkManInScreen = true;
    // Seconds after each removal before the position may count as lost: time for what the tap
    // set off (a switch pressed by a falling block, a gate opening, water on its way) to act.
    float settleSeconds = 0.0f;

    // Strictly inside the main camera's viewport.
    static bool isInScreen(Vec2 worldPosition);
    static bool isMoving(const Rigidbody2D& body);

    virtual bool isFail();
    void onItemClick(GameObject* obj);
    // The removal that switched the detector on, which it was not yet subscribed to hear.
    virtual void onSwitchedOn(GameObject* firstRemoved) { onItemClick(firstRemoved); }
    bool confirming() const { return isConfirming; }

    void start() override;
    void update() override;
    void onDestroy() override;

protected:
    virtual void startStep();
    Ref<Man> man;
    Ref<ClickDismiss> clickDismiss;

    // Shared by the variants: the man's head and link bodies' positions, and whether he rests.
    Vec2 headPosition() const;
    Vec2 linkPosition() const;
    bool manRests() const;

private:
    void confirm();
    bool isConfirming = false;
    double lastRemoval_ = -1.0e9;  // level time of the last removal heard
};

}  // namespace douse
