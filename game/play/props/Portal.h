#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace douse {

class Collider2D;
class GameObject;
class Man;
class Rigidbody2D;

// A portal (a trigger area): a body entering it comes out of the paired portal at the pair's
// position plus the pair's offset, its velocity turned by the angle between the two portals.
// The man goes through whole, every body part shifted by the same vector; both portals then
// ignore him for a second so he does not bounce straight back.
class Portal : public Component {
public:
    static constexpr float kManGuardSeconds = 1.0f;

    Ref<Portal> pair;
    Vec2 offset;  // added to the exit position of bodies coming out of this portal
    bool manTransformed = false;

    // v turned clockwise by angle degrees, with the sine and cosine in double precision.
    static Vec2 RotationMatrix(Vec2 v, double angle);
    // The man that obj belongs to: obj or its nearest parent with a Man, or null.
    static Man* getMan(GameObject* obj);

    // Turns rb's velocity counter-clockwise by (pair's angle - our angle - 180) degrees:
    // portals at the same angle send bodies back the way they came.
    void changeVelocity(Rigidbody2D& rb) const;

    void onTriggerEnter2D(Collider2D& other) override;

private:
    void sendMan(Man& man);
    Routine resetManTransformed();
    Routine resetPairManTransformed(Ref<Portal> target);
};

}  // namespace douse
