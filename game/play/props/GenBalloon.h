#pragma once
#include <string>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "game/core/HandlerList.h"

namespace douse {

class GameObject;
class Rigidbody2D;

// A balloon generator (a trigger area): the first body to enter it gets a balloon tied to it
// 1.5 units above (the man gets it above his head, tied to his link part, which is stood
// upright). The generator then tells onGenBalloon and removes itself. Bodies without a
// Rigidbody2D leave it armed.
class GenBalloon : public Component {
public:
    static constexpr float kBalloonHeight = 1.5f;  // world units above the body (or the head)

    std::string balloonPrefab;  // template: Rigidbody2D, HingeJoint2D, Linescript, Balloon
    std::string partical;       // template: the effect where the balloon appears
    float mass = 1.0f;          // given to the balloon's body
    float gravity = -1.0f;      // gravity scale; negative lifts
    float drag = 0.0f;          // linear drag, 1/s
    HandlerList<void(GameObject*, GameObject*)> onGenBalloon;  // (generator, balloon)
    bool hasGen = false;

    void onTriggerEnter2D(Collider2D& other) override;

private:
    // Makes the balloon above `above`, tied to `tie`; returns it, or null when it could not be made.
    GameObject* makeBalloon(Vec2 above, Rigidbody2D* tie, GameObject& tieObject);
};

}  // namespace douse
