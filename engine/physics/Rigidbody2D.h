#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

class b2Body;
struct b2MassData;

namespace douse {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A Box2D body that moves its object. Created when the component awakes, from the transform's
// world pose; destroyed with the component. While its object is inactive, the component is
// disabled or simulated is false, the body is out of the world (no contacts).
// Every property can be set before or after the body exists.
class Rigidbody2D : public Component {
public:
    static constexpr float kMinMass = 0.0001f;

    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    // Contacts carry on through a type change where the bodies still touch.
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool kinematic);
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    Vec2 velocity() const;                  // m/s
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;          // degrees per second, counter-clockwise
    void setAngularVelocity(float degreesPerSecond);

    // Mass in kg, kept whatever the colliders: their density is scaled to give it (default 1).
    float mass() const { return mass_; }
    void setMass(float kg);
    float inertia() const;                  // kg*m^2 about the centre of mass
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float drag() const { return drag_; }    // linear damping, 1/s
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);  // N, or N*s for impulse
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);  // N*m, or N*m*s

    // The body's pose; setting it moves the body (and the transform) at once.
    Vec2 position() const;
    void setPosition(Vec2 position);
    float rotation() const;                 // degrees
    void setRotation(float degrees);
    Vec2 worldCenterOfMass() const;
    Vec2 pointVelocity(Vec2 worldPoint) const;

    void sleep();
    void wakeUp();
    bool isAwake() const;
    bool isSleeping() const { return !isAwake(); }

    // Engine-facing: null before awake, after destroy or without a PhysicsWorld.
    b2Body* body() const { return body_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void createBody();
    void destroyBody();
    void updateBodyEnabled();
    // Spreads mass_ over the non-trigger fixtures as density (Box2D recomputes the rest).
    void applyMass();
    static bool rotationalInertiaSurvives(const b2Body& body);
    static b2MassData massDataWithoutRotation(const b2Body& body);
    // Box2D recomputes a body's mass from its fixtures' densities whenever a fixture comes or
    // goes, its type changes or its rotation is freed, and aborts on shapes whose inertia is lost
    // in rounding. With the densities at 0 there is nothing to recompute; applyMass then sets
    // them again after checking.
    static void clearDensities(b2Body& body);
    void rememberPose();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool inWorld_ = false;  // between onEnable and onDisable
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    b2Body* body_ = nullptr;
    Vec2 lastPosition_{};  // the transform pose last written or given to the body
    float lastRotation_ = 0;
};

}  // namespace douse
