#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Recycling.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace douse {

class Rigidbody2D;
class Transform;

// A shape in the physics world. It belongs to the Rigidbody2D on its object or on the nearest
// parent; without one it is static (a static Box2D body of its own, which follows the
// transform when game code moves it). Shapes are given in the collider object's local space,
// scaled by its lossy scale, and placed on the body by the object's pose relative to the body.
// Enabling the component adds its fixtures, disabling or destroying it removes them.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    // Changing it ends current contacts (exit now) and begins anew at the next step.
    void setIsTrigger(bool trigger);
    const PhysicsMaterialPtr& material() const { return material_; }
    // Null restores the defaults (friction 0.4, bounciness 0).
    void setMaterial(PhysicsMaterialPtr material);
    float friction() const;
    float bounciness() const;

    // The body this collider moves with (null: static).
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    // Whether the collider's shapes contain a world point (edges never do).
    bool overlapPoint(Vec2 worldPoint) const;

    // Engine-facing.
    uint64_t id() const { return id_; }
    // Order of the last time its fixtures were made; queries list colliders by it.
    uint64_t shapeSequence() const { return shapeSequence_; }
    bool hasFixtures() const { return !fixtures_.empty(); }
    // Recycled storage: colliders come and go with the objects they are on (a hopper's rocks).
    using FixtureList = std::vector<b2Fixture*, RecyclingAllocator<b2Fixture*>>;
    const FixtureList& fixtures() const { return fixtures_; }
    b2Body* body() const { return host_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    // Maps the collider's local points (offset not included) into the host body's space.
    struct ShapeSpace {
        const Transform* transform = nullptr;
        Vec2 bodyPosition;
        float bodyRotation = 0;  // degrees
        Vec2 toBody(Vec2 local) const;
        // Lengths such as radii grow with the larger axis of the lossy scale.
        float scaleLength(float length) const;
    };

    // Subclasses add their Box2D shapes through addShape.
    virtual void buildShapes(const ShapeSpace& space) = 0;
    void addShape(const b2Shape& shape);
    // A convex polygon in body space (3..8 points); degenerate ones are skipped with a warning.
    void addConvexPolygon(const std::vector<Vec2>& bodyPoints);
    // Re-creates the fixtures after a shape change, keeping its contacts (no exit + enter).
    void rebuild();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    void addFixtures();
    enum class Removal { Notify, Rebuild, Silent };
    void removeFixtures(Removal how);
    Rigidbody2D* findRigidbody() const;

    static uint64_t nextId_;
    uint64_t id_;
    uint64_t shapeSequence_ = 0;
    Vec2 offset_{};
    bool isTrigger_ = false;
    PhysicsMaterialPtr material_;
    Rigidbody2D* attached_ = nullptr;
    b2Body* host_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    FixtureList fixtures_;
    Vec2 lastPosition_{};       // own body: the pose last given to it
    float lastRotation_ = 0;
};

}  // namespace douse
