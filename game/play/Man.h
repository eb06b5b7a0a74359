#pragma once
#include <string>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Tween.h"

namespace douse {

class GameController;
class GameObject;
class Rigidbody2D;

// The bomb-headed man on the figure's root; his body parts are the root's direct children.
// The fuse starts on the first accepted tap and burns the level's whole time limit; water puts
// it out (onWin), the end of the fuse or a broken neck blows him apart (explode).
class Man : public Component {
public:
    static constexpr float kExplodeForce = 1500.0f;    // N per metre from the anchor
    static constexpr float kWinBreakForce = 1000000.0f;  // N: the figure holds after a win

    Ref<GameObject> head;
    Ref<GameObject> link;
    Ref<GameObject> lead;
    Ref<GameObject> leadEnd;
    Ref<GameObject> explodeAnchor;
    std::string boomParticlePrefab;  // template paths
    std::string smokeWaterParticle;

    Vec2 leadOrgPos;
    TweenHandle tweener;
    Ref<GameController> controller;
    Ref<Rigidbody2D> headRb;
    bool hasStartCountdown = false;

    void start() override;

    void startCountdown();
    void onWin();
    void explode();
    bool isInScreen() const;
    bool isMoving() const;
    void prevendHingeJointBreak();
    void explodeBody();

    // Waiting for the first tap, burning, put out by water, or blown up.
    enum class State { Waiting, Burning, Doused, Exploded };
    State state() const { return state_; }

private:
    void burn(float burnt, float total);
    State state_ = State::Waiting;
};

}  // namespace douse
